#include "shell/ui/StaticDefinitions.h"

#include "gfx/Bitmap.h"
#include "gfx/PngEncoder.h"

#include <QQuickItem>

namespace shell {

QPointF StaticDefinitions::GetScreenCoordinates(const QQuickItem* element) {
    QPointF position;
    for (const QQuickItem* item = element; item; item = item->parentItem())
        position += item->position();
    return position;
}

ImageSource StaticDefinitions::ImageSourceForImageControl(const gfx::Bitmap& bitmap) {
    const auto png = gfx::PngEncoder::encode(bitmap);
    if (!png) return {};
    return ImageSource::Publish(QByteArray(reinterpret_cast<const char*>(png->data()), qsizetype(png->size())));
}

} // namespace shell
