#include "cloud/files/OpenedDocumentInsertion.h"

#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "shell/colours/ICraftingLastUsedColors.h"

#include <vector>

namespace cloud::OpenedDocumentInsertion {

void HandleInsertKYX(document::ICraftingDocument& target, document::ICraftingDocument& opened,
                     shell::ICraftingLastUsedColors* colours) {
    target.MakeAddPreUndoFunction()();
    target.CloneElementsBeforeMutation();
    const auto children = opened.RootElement()->Children();
    if (!children.empty()) {
        std::vector<document::ICraftingDocumentElement*> elements;
        for (const auto& child : children)
            elements.push_back(child.get());
        const gfx::Point sourceCentre{opened.WidthInMm() * 0.5f, opened.HeightInMm() * 0.5f};
        target.Insert(std::move(elements), sourceCentre);
    }
    AddPathColors(target, true, colours);
}

void AddPathColors(document::ICraftingDocument& document, bool selectedOnly, shell::ICraftingLastUsedColors* colours) {
    if (!colours)
        return;
    auto elements = selectedOnly ? document.SelectedObjects() : document.Elements();
    for (document::ICraftingDocumentElement* element : elements) {
        if (const auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(element)) {
            const document::CraftingDocumentRGB color = path->MaterialColor();
            colours->AddColor({color.r, color.g, color.b});
        }
    }
}

} // namespace cloud::OpenedDocumentInsertion
