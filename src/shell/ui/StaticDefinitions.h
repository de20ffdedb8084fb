#pragma once
// Small helpers shared by pages.
#include "shell/images/ImageSource.h"

#include <QPointF>

class QQuickItem;

namespace gfx {
class Bitmap;
}

namespace shell {

namespace StaticDefinitions {

// The item's position in its window: its own X and Y plus those of every
// visual parent up to the root. Transforms (scale, rotation) are not applied.
QPointF GetScreenCoordinates(const QQuickItem* element);
// The bitmap as PNG under a fresh image-provider key; a null source when
// the bitmap is empty or cannot be encoded.
ImageSource ImageSourceForImageControl(const gfx::Bitmap& bitmap);

} // namespace StaticDefinitions

} // namespace shell
