#include "document/SelectedPathProperties.h"

#include "document/ICraftingDocumentPathElement.h"

namespace document {

namespace {

template <typename T>
void mergeState(PathPropertyState& state, T& current, const T& seen) {
    if (state == PathPropertyState::unknown) {
        current = seen;
        state = PathPropertyState::on;
    } else if (state == PathPropertyState::on && !(current == seen)) {
        state = PathPropertyState::mixed;
    }
}

} // namespace

void SelectedPathProperties::SetPathType(const ICraftingDocumentPathElement& pathElement) {
    mergeState(PathTypeState, PathType, pathElement.PathType());
}

void SelectedPathProperties::SetPenType(const ICraftingDocumentPathElement& pathElement) {
    if (pathElement.PathType() != CraftingPathType::pen || !pathElement.PenType()) return;
    mergeState(PenTypeState, PenType, pathElement.PenType());
}

} // namespace document
