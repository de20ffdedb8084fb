#pragma once
#include <QUrl>

namespace editor::models {

// A film-strip item that shows a preview picture.
class IFilmStripItemWithPreviewImage {
public:
    virtual ~IFilmStripItemWithPreviewImage() = default;
    virtual QUrl PreviewImage() const = 0;
};

} // namespace editor::models
