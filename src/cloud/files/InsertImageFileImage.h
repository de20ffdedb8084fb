#pragma once
// The navigation parameter that hands the insert-image wizard a picture file
// decoded already (on a worker, by the check every road makes before the
// wizard opens), beside its "FileBytes": the wizard shows it at once and
// nothing decodes the file again on the window's thread.
#include "gfx/Image.h"

#include <QMetaType>

namespace cloud::InsertImageFileImage {

inline constexpr const char* Key = "FileImage";

} // namespace cloud::InsertImageFileImage

Q_DECLARE_METATYPE(gfx::Image)
