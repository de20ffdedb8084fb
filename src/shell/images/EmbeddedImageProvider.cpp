#include "shell/images/EmbeddedImageProvider.h"

#include "shell/images/ImageSource.h"
#include "shell/images/SvgUtility.h"

namespace shell {

EmbeddedImageProvider::EmbeddedImageProvider(SvgUtility& svgUtility)
    : QQuickImageProvider(QQuickImageProvider::Image), m_svg(svgUtility) {}

QImage EmbeddedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    std::optional<QByteArray> bytes = id.startsWith(QLatin1String(kPublishedPrefix))
                                          ? ImageSource::Lookup(id)
                                          : m_svg.LoadPngFromResourceName(id);
    QImage image;
    if (bytes) image = QImage::fromData(*bytes);
    if (size) *size = image.size();
    if (!image.isNull() && requestedSize.width() > 0 && requestedSize.height() > 0 &&
        requestedSize != image.size())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace shell
