// Selection by a tap, a rubber band and a tap on nothing.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "cloud/store/IRecentFilesService.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/ICraftingDocument.h"
#include "document/selection/SelectionExtensions.h"
#include "geometry/selection/SelectByRectangleAlgorithm.h"
#include "shell/events/EventAggregator.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/menu/RightClickEvent.h"

#include <QPointer>

namespace editor {

using document::CraftingElementType;
namespace CraftingElementTypeExtension = document::CraftingElementTypeExtension;

namespace {
// Asks only for the first item of a lazily walked sequence.
bool IsEmpty(document::Sequence<document::ICraftingDocumentElement*> sequence) {
    return sequence.begin() == sequence.end();
}
} // namespace

void CraftingMachineCanvasPageViewModel::FollowContextMenu() {
    if (!m_services.events)
        return;
    // For the view model's life: the flag is not reset when the page goes away.
    const QPointer<CraftingMachineCanvasPageViewModel> self(this);
    m_services.events->GetEvent<shell::RightClickEvent>().Subscribe(
        [self](shell::AppMenuItem item) {
            if (!self)
                return;
            if (item == shell::AppMenuItem::ContextMenuOpen)
                self->m_isContextMenuDisplayed = true;
            else if (item == shell::AppMenuItem::ContextMenuClosed)
                self->m_isContextMenuDisplayed = false;
        },
        this);
}

bool CraftingMachineCanvasPageViewModel::SelectSvgElement(gfx::Point ptDocument, bool allowEmptySelect) {
    if (!m_document)
        return false;
    ICanvasPage* page = CanvasPage();
    const float tolerance = page ? page->RealWorldMmAsDocumentUnit() : 0.01f;
    const auto hitTest = [&] {
        document::ICraftingDocumentElement* hit =
            document::CraftingExtensions::HitTest(m_document->RootElement(), ptDocument, tolerance);
        // A tap on any member selects the outermost group holding it.
        while (hit && hit->Parent() &&
               CraftingElementTypeExtension::ElementType(hit->Parent()) == CraftingElementType::group)
            hit = hit->Parent();
        return hit;
    };
    document::ICraftingDocumentElement* hit = hitTest();
    if (!hit && !allowEmptySelect)
        return false;
    // Names typed into the panels belong to the selection being left. Only
    // names a panel loaded are committed: empty fields would rename it to "".
    if (m_groupName && m_pathName && m_imageName) {
        const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
        const auto [restore, unused] = m_document->CloneElementsBeforeMutation();
        if (m_document->RenameElement(m_groupName->toStdString(), m_pathName->toStdString(),
                                      m_imageName->toStdString())) {
            addUndo();
            // The rename went to a copy of the tree: the element hit before
            // now belongs to the undo entry and must not be selected.
            if (hit)
                hit = hitTest();
        } else {
            restore();
        }
    }
    if (!m_document->SetSelectedElement(hit, m_isMultipleSelection))
        return false;
    BumpSelectedSvgElementCounter();
    return true;
}

// A rubber band and a tap on nothing record no undo entry: a snapshot-only
// entry would hold the live tree, which this very change then alters, so
// undoing it would show nothing and still clear the redo list.
bool CraftingMachineCanvasPageViewModel::SelectByRectangle(float left, float top, float right, float bottom) {
    if (!m_document)
        return false;
    geometry::ICraftingDocumentExtensions::SelectByRectangleAlgorithm algorithm;
    algorithm.Rect = gfx::Rect::fromLTRB(left, top, right, bottom);
    algorithm.Document = m_document.get();
    algorithm.IsMultipleSelection = m_isMultipleSelection;
    algorithm.PrepareData();
    if (!algorithm.ApplyAlgorithm())
        return false;
    BumpSelectedSvgElementCounter();
    return true;
}

bool CraftingMachineCanvasPageViewModel::SelectNoneAndRefreshUI() {
    if (!m_document || IsEmpty(m_document->SelectedObjects()))
        return false;
    m_document->SetSelectedNone();
    BumpSelectedSvgElementCounter();
    return true;
}

void CraftingMachineCanvasPageViewModel::OnSelectNone() {
    if (m_document && m_document->SetSelectedNone())
        BumpSelectedSvgElementCounter();
}

void CraftingMachineCanvasPageViewModel::OnSelectAll() {
    if (m_document && m_document->SetSelectedAll())
        BumpSelectedSvgElementCounter();
}

bool CraftingMachineCanvasPageViewModel::SetBoxSelectMode() {
    if (m_touchMode == CraftingTouchMode::boxSelect) {
        SetCraftingTouchMode(CraftingTouchMode::default_);
        return false;
    }
    SetCraftingTouchMode(CraftingTouchMode::boxSelect);
    return true;
}

void CraftingMachineCanvasPageViewModel::OnBoxSelect() { SetCraftingTouchMode(CraftingTouchMode::boxSelect); }

void CraftingMachineCanvasPageViewModel::SetSelectedElement(document::ICraftingDocumentElement* element,
                                                            bool isMultipleSelection) {
    if (m_document && m_document->SetSelectedElement(element, isMultipleSelection))
        BumpSelectedSvgElementCounter();
}

void CraftingMachineCanvasPageViewModel::Setselected(document::ICraftingDocumentElement* element) {
    if (m_document && m_document->SetSelected(element))
        BumpSelectedSvgElementCounter();
}

void CraftingMachineCanvasPageViewModel::OnSelectItemCommand(document::ICraftingDocumentElement* element) {
    m_toolbars->SetSelectedToolbarItem(nullptr);
    SetSelectedElement(element, m_isMultipleSelection);
}

bool CraftingMachineCanvasPageViewModel::CanPaste() const {
    return m_services.recentFiles && m_services.recentFiles->CanPaste();
}

void CraftingMachineCanvasPageViewModel::SetCraftingSelectionState(CraftingSelectionEnum state) {
    SetProperty(m_selectionState, state, &CraftingMachineCanvasPageViewModel::CraftingSelectionStateChanged);
}

bool CraftingMachineCanvasPageViewModel::SelectionHoldsLettering() const {
    if (!m_document)
        return false;
    for (document::ICraftingDocumentElement* element : m_document->SelectedObjects())
        if (element->ElementKind() == document::CraftingElementType::lettering)
            return true;
    return false;
}

bool CraftingMachineCanvasPageViewModel::hasElements() const {
    return m_document && !IsEmpty(m_document->Elements());
}

bool CraftingMachineCanvasPageViewModel::canWeld() const { return m_document && m_document->CanWeldSelectedPaths(); }

bool CraftingMachineCanvasPageViewModel::CanAlign() const { return m_document && m_document->CanAlign(); }

void CraftingMachineCanvasPageViewModel::SetPanelNames(QString groupName, QString pathName, QString imageName) {
    m_groupName = std::move(groupName);
    m_pathName = std::move(pathName);
    m_imageName = std::move(imageName);
}

} // namespace editor
