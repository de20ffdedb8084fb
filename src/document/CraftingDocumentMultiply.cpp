// Step and repeat: the multiply settings, the marks on its source elements,
// and the copies made when the user applies it.
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/grouping/Grouping.h"
#include "document/grouping/TreeMoves.h"

#include <algorithm>
#include <unordered_set>

namespace document {

namespace {

bool isOdd(int n) {
    return n % 2 != 0;
}

bool allLeavesMarked(ICraftingDocumentElement* group) {
    for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(group))
        if (!leaf->ForMultiply()) return false;
    return true;
}

} // namespace

gfx::Matrix CraftingDocument::FlipHorizontal(gfx::Matrix m) {
    m.set(gfx::Matrix::kMScaleX, -m.getScaleX());
    m.set(gfx::Matrix::kMSkewX, -m.getSkewX());
    return m;
}

gfx::Matrix CraftingDocument::FlipVertical(gfx::Matrix m) {
    m.set(gfx::Matrix::kMSkewY, -m.getSkewY());
    m.set(gfx::Matrix::kMScaleY, -m.getScaleY());
    return m;
}

void CraftingDocument::UpdateMultiplyState(bool isMultiplyEnabled, MultiplyActionEnum undoAction,
                                           MultiplyActionEnum redoAction) {
    m_multiplyProperties.MultiplyEnabled = isMultiplyEnabled;
    m_multiplyProperties.MultiplyUndoAction = undoAction;
    m_multiplyProperties.MultiplyRedoAction = redoAction;
}

void CraftingDocument::ClearElementsForMultiply() {
    for (ICraftingDocumentElement* element : Elements()) element->SetForMultiply(false);
}

bool CraftingDocument::SetSelectedForMultiply() {
    ClearElementsForMultiply();
    for (ICraftingDocumentElement* element : Elements())
        if (element->IsSelected()) element->SetForMultiply(true);
    return true;
}

std::vector<ICraftingDocumentElement*> CraftingDocument::TopMostElementsToMultiply() const {
    std::vector<ICraftingDocumentElement*> result;
    std::unordered_set<const ICraftingDocumentElement*> taken;
    for (ICraftingDocumentElement* element : Elements()) {
        bool insideTaken = false;
        for (const ICraftingDocumentElement* p = element->Parent(); p && !insideTaken; p = p->Parent())
            insideTaken = taken.contains(p);
        if (insideTaken) continue;
        const bool marked = TreeMoves::IsGroup(element) ? allLeavesMarked(element) : element->ForMultiply();
        if (marked && taken.insert(element).second) result.push_back(element);
    }
    return result;
}

bool CraftingDocument::CreateDuplicateElementGroup(ICraftingDocumentElement* element,
                                                   const document::MultiplyProperties& multiplyProperties) {
    ICraftingDocumentElement* parent = element->Parent();
    if (!TreeMoves::AsContainer(parent)) return false;
    // A singular parent would collapse every copy to a point: refuse.
    const std::optional<gfx::Matrix> parentInverse = CraftingExtensions::GetTotalMatrix(parent).invert();
    if (!parentInverse) return false;
    const gfx::Matrix source = CraftingExtensions::GetTotalMatrix(element);

    int columns = 1;
    int rows = 1;
    switch (multiplyProperties.MultiplySelectionState) {
    case MultiplySelectionEnum::None: break;
    case MultiplySelectionEnum::Horizontal: columns = multiplyProperties.HorizontalRepeats; break;
    case MultiplySelectionEnum::Vertical: rows = multiplyProperties.VerticalRepeats; break;
    case MultiplySelectionEnum::Tiles:
        columns = multiplyProperties.HorizontalRepeats;
        rows = multiplyProperties.VerticalRepeats;
        break;
    }
    for (int i = 0; i < rows; ++i) {
        const bool mirrorRow = multiplyProperties.VerticalMirrorOn && isOdd(i);
        const float dy = mirrorRow ? (i + 1) * multiplyProperties.VerticalSize - 2 * source.getTranslateY()
                                   : i * multiplyProperties.VerticalSize;
        for (int j = 0; j < columns; ++j) {
            if (i == 0 && j == 0) continue; // the source's own cell
            const bool mirrorColumn = multiplyProperties.HorizontalMirrorOn && isOdd(j);
            const float dx = mirrorColumn ? (j + 1) * multiplyProperties.HorizontalSize - 2 * source.getTranslateX()
                                          : j * multiplyProperties.HorizontalSize;
            std::unique_ptr<ICraftingDocumentElement> copy = element->Clone();
            copy->SetParent(parent);
            CraftingExtensions::TranslateElement(copy.get(), dx, dy);
            gfx::Matrix total = CraftingExtensions::GetTotalMatrix(copy.get());
            if (mirrorColumn) total = FlipHorizontal(total);
            if (mirrorRow) total = FlipVertical(total);
            copy->SetTransform(CraftingMatrix::FromGraphicsMatrix(*parentInverse * total));
            for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(copy.get())) leaf->SetIsSelected(false);
            TreeMoves::InsertChild(parent, static_cast<int>(parent->Children().size()), std::move(copy));
        }
    }
    return true;
}

bool CraftingDocument::ApplyMultiply() {
    const document::MultiplyProperties settings = m_multiplyProperties;
    if (!settings.MultiplyEnabled || settings.MultiplySelectionState == MultiplySelectionEnum::None) return false;
    const std::vector<ICraftingDocumentElement*> sources = TopMostElementsToMultiply();
    if (sources.empty()) return false;
    ICraftingDocumentElement* root = RootElement();
    bool changed = false;
    if (settings.GroupOn) {
        const auto first = std::find_if(sources.begin(), sources.end(),
                                        [](auto* s) { return TreeMoves::AsContainer(s->Parent()) != nullptr; });
        if (first == sources.end() || !TreeMoves::CanReceive((*first)->Parent())) return false;
        ICraftingDocumentElement* parent = (*first)->Parent();
        ICraftingDocumentElement* group = TreeMoves::InsertNewGroup(parent, TreeMoves::IndexOf(parent, *first));
        if (!Grouping::GroupElements(group, sources)) {
            TreeMoves::DeleteElement(group);
            return false;
        }
        changed = true;
    }
    for (ICraftingDocumentElement* source : sources) {
        ICraftingDocumentElement* wrapper = Grouping::GroupElement(root, source);
        if (!wrapper) continue;
        changed |= CreateDuplicateElementGroup(source, settings);
        const std::vector<ICraftingDocumentElement*> children = GetGroupElements(wrapper);
        for (auto it = children.rbegin(); it != children.rend(); ++it) Grouping::UngroupElement(*it);
    }
    Grouping::CleanupEmptyGroups(root);
    return changed;
}

} // namespace document
