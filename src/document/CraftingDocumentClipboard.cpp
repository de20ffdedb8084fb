// Clipboard and whole-selection commands: copy as kyx text, paste, duplicate
// and delete.
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/grouping/Grouping.h"
#include "document/grouping/TreeMoves.h"
#include "document/kyx/ICraftingDocumentExtensions.h"

namespace document {

namespace {

constexpr float kDuplicateOffset = 5.0f; // mm right and down

} // namespace

std::optional<std::string> CraftingDocument::Copy() const {
    // The selection is cut out of a copy of the document, which is then
    // written; the document itself stays as it is.
    const std::unique_ptr<ICraftingDocument> clone = Clone();
    auto& copy = static_cast<CraftingDocument&>(*clone);
    if (copy.SelectedObjects().begin() == std::default_sentinel) return std::nullopt;
    std::vector<ICraftingDocumentElement*> unselected;
    for (ICraftingDocumentElement* element : copy.Elements())
        if (!TreeMoves::AsContainer(element) && !element->IsSelected()) unselected.push_back(element);
    for (auto it = unselected.rbegin(); it != unselected.rend(); ++it) TreeMoves::DeleteElement(*it);
    Grouping::CleanupEmptyGroups(copy.RootElement());
    return ICraftingDocumentExtensions::SaveKYX(copy, false);
}

PasteResult CraftingDocument::Paste(std::string_view craftingDocument) {
    CraftingDocument read;
    try {
        ICraftingDocumentExtensions::OpenKYX(read, craftingDocument);
    } catch (const CraftingDocumentOpenSaveException&) {
        return PasteResult::error_opening;
    } catch (const std::exception&) {
        // Clipboard text comes from outside: whatever it holds, pasting must not fail outward.
        return PasteResult::error_opening;
    }
    const std::vector<ICraftingDocumentElement*> elements = GetGroupElements(read.RootElement());
    if (elements.empty()) return PasteResult::error_no_elements;
    // Inserted around this canvas's centre, so every element keeps the place it was copied from.
    Insert(elements, gfx::Point{_widthInMm / 2, _heightInMm / 2});
    return elements.size() > 1 ? PasteResult::successGroup : PasteResult::successOneElement;
}

bool CraftingDocument::Duplicate() {
    const std::vector<ICraftingDocumentElement*> sources = TopMostSelectedElements();
    if (sources.empty()) return false;
    // Next to the last source, or next to its group one level up.
    ICraftingDocumentElement* anchor = sources.back();
    ICraftingDocumentElement* container = anchor->Parent();
    if (!container) return false;
    if ((sources.size() >= 2 || TreeMoves::IsGroup(container)) && container->Parent()) {
        anchor = container;
        container = container->Parent();
    }
    // A singular container would collapse the copies to a point: refuse.
    const std::optional<gfx::Matrix> inverse = CraftingExtensions::GetTotalMatrix(container).invert();
    if (!inverse) return false;

    std::vector<std::unique_ptr<ICraftingDocumentElement>> copies;
    for (ICraftingDocumentElement* source : sources) {
        copies.push_back(source->Clone());
        copies.back()->SetTransform(CraftingMatrix::FromGraphicsMatrix(CraftingExtensions::GetTotalMatrix(source)));
    }
    for (auto it = sources.rbegin(); it != sources.rend(); ++it)
        for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(*it)) leaf->SetIsSelected(false);
    const int index = TreeMoves::IndexOf(container, anchor) + 1;
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
        const gfx::Matrix placed = *inverse * (*it)->Transform()->ToGraphicsMatrix();
        (*it)->SetTransform(CraftingMatrix::FromGraphicsMatrix(placed));
        ICraftingDocumentElement* copy = TreeMoves::InsertChild(container, index, std::move(*it));
        CraftingExtensions::TranslateElement(copy, kDuplicateOffset, kDuplicateOffset);
        if (m_multiplyProperties.MultiplyEnabled) copy->SetForMultiply(true);
    }
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

bool CraftingDocument::Delete() {
    const std::vector<ICraftingDocumentElement*> selection = TopMostSelectedElements();
    bool deleted = false;
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) deleted |= TreeMoves::DeleteElement(*it);
    if (deleted) Grouping::CleanupEmptyGroups(RootElement());
    return deleted;
}

} // namespace document
