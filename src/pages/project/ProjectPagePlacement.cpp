#include "pages/project/ProjectPagePlacement.h"

namespace editor {

ProjectPagePlacement PlaceProjectPage(double pageWidth, double pageHeight) {
    if (pageHeight > pageWidth)
        return {QRect(0, 0, 3, 2), QRect(0, 2, 3, 1)};
    return {QRect(0, 0, 2, 3), QRect(2, 0, 1, 3)};
}

} // namespace editor
