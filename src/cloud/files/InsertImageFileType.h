#pragma once
// The kind of a file handed to the editor's insert-image wizard (navigation
// parameter "Type"). Below the editor so that file opening can pass it.
#include <QMetaType>

namespace cloud {

enum class InsertImageFileType : int { None = 0, SVG = 1, PNG = 2, JPG = 3, RASTERIMAGE = 4, EMBEDDEDSVG = 5 };

} // namespace cloud
