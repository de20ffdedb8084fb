// Selection by a tap, a rubber band and a tap on nothing.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/ICraftingDocument.h"
#include "document/selection/SelectionExtensions.h"
#include "geometry/selection/SelectByRectangleAlgorithm.h"

namespace editor {

using document::CraftingElementType;
namespace CraftingElementTypeExtension = document::CraftingElementTypeExtension;

bool CraftingMachineCanvasPageViewModel::SelectSvgElement(gfx::Point ptDocument, bool allowEmptySelect) {
    if (!m_document)
        return false;
    ICanvasPage* page = CanvasPage();
    const float tolerance = page ? page->RealWorldMmAsDocumentUnit() : 0.01f;
    document::ICraftingDocumentElement* hit =
        document::CraftingExtensions::HitTest(m_document->RootElement(), ptDocument, tolerance);
    // A tap on any member selects the outermost group holding it.
    while (hit && hit->Parent() &&
           CraftingElementTypeExtension::ElementType(hit->Parent()) == CraftingElementType::group)
        hit = hit->Parent();
    if (!hit && !allowEmptySelect)
        return false;
    // Names typed into the panels belong to the selection being left. Only
    // names a panel loaded are committed: empty fields would rename it to "".
    if (m_groupName && m_pathName && m_imageName) {
        const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
        const auto [restore, unused] = m_document->CloneElementsBeforeMutation();
        if (m_document->RenameElement(m_groupName->toStdString(), m_pathName->toStdString(),
                                      m_imageName->toStdString()))
            addUndo();
        else
            restore();
    }
    if (!m_document->SetSelectedElement(hit, m_isMultipleSelection))
        return false;
    BumpSelectedSvgElementCounter();
    return true;
}

bool CraftingMachineCanvasPageViewModel::SelectByRectangle(float left, float top, float right, float bottom) {
    if (!m_document)
        return false;
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    geometry::ICraftingDocumentExtensions::SelectByRectangleAlgorithm algorithm;
    algorithm.Rect = gfx::Rect::fromLTRB(left, top, right, bottom);
    algorithm.Document = m_document.get();
    algorithm.IsMultipleSelection = m_isMultipleSelection;
    algorithm.PrepareData();
    if (!algorithm.ApplyAlgorithm())
        return false;
    addUndo();
    BumpSelectedSvgElementCounter();
    return true;
}

bool CraftingMachineCanvasPageViewModel::SelectNoneAndRefreshUI() {
    if (!m_document)
        return false;
    bool any = false;
    for ([[maybe_unused]] document::ICraftingDocumentElement* element : m_document->SelectedObjects()) {
        any = true;
        break;
    }
    if (!any)
        return false;
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    if (m_document->SetSelectedNone())
        addUndo();
    BumpSelectedSvgElementCounter();
    return true;
}

void CraftingMachineCanvasPageViewModel::SetPanelNames(QString groupName, QString pathName, QString imageName) {
    m_groupName = std::move(groupName);
    m_pathName = std::move(pathName);
    m_imageName = std::move(imageName);
}

} // namespace editor
