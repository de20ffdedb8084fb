#include "cloud/files/FileCardViewModel.h"

namespace cloud {

void FileCardViewModel::SetImageSource(const shell::ImageSource& source) {
    m_imageSource = source;
    SetImageUrl(source.Url());
}

void FileCardViewModel::SetImageURI(const QString& uri) {
    m_imageSource = {};
    SetImageUrl(QUrl(uri));
}

void FileCardViewModel::SetImageUrl(const QUrl& url) {
    SetProperty(m_imageUrl, url, &FileCardViewModel::ImageSourceOrURIChanged);
}

size_t qHash(const FileCardViewModel& card, size_t seed) { return qHash(card.ComparsionId(), seed); }

} // namespace cloud
