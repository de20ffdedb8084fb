// Desktop menus, shortcut keys and the context menu: one dispatch from a menu
// member to what the editor does, and the enabled states the menus show.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "core/IPreferences.h"
#include "document/ICraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "editor/viewmodel/ColorText.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/menu/MenuItemHelper.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/viewmodels/FireAndForget.h"

namespace editor {

using M = shell::AppMenuItem;

namespace {
const QString pageType = QStringLiteral("CraftingMachineCanvasPage");
} // namespace

void CraftingMachineCanvasPageViewModel::HandleMenuItemEvents(const QString&, std::int32_t keyCode,
                                                              const QString& chosenItem, const QString&) {
    M action = M::None;
    if (keyCode != -1)
        action = shell::MenuItemHelper::GetUserSelectedAction(keyCode);
    else if (!chosenItem.isEmpty())
        action = shell::ParseAppMenuItem(chosenItem).value_or(M::File);
    // Only menu and shortcut members; the arrow keys come by the right-click event.
    if (static_cast<int>(action) <= static_cast<int>(M::ContextMenuClosed))
        handleMenuAndKeyboardEvents(action);
}

void CraftingMachineCanvasPageViewModel::handleMenuAndKeyboardEvents(M action) {
    const auto start = [](QCoro::Task<> task) { shell::FireAndForgetSafeAsync(std::move(task)); };
    switch (action) {
    case M::Home: HomeButtonClickCommand(); break;
    case M::InsertFromDevice: start(OnInsertFromDeviceAsync()); break;
    case M::InsertFromVault: start(OnInsertFromVaultAsync()); break;
    case M::InsertFromLibrary: start(OnInsertFromLibraryAsync()); break;
    case M::Save: SaveClickCommand(); break;
    case M::SaveAs: SaveAsClickCommand(); break;
    case M::Exit: start(OnHomeButtonClickCommand(true)); break;
    case M::Undo: OnUndo(); break;
    case M::Redo: OnRedo(); break;
    case M::Cut: OnCutSelected(); break;
    case M::Copy: OnCopySelected(); break;
    case M::Paste: OnPasteSelected(); break;
    case M::Duplicate: OnDuplicateSelected(); break;
    case M::Delete: OnDeleteSelected(); break;
    case M::SelectAll: OnSelectAll(); break;
    case M::SelectNone: OnSelectNone(); break;
    case M::BoxSelect: SetBoxSelectMode(); break;
    case M::Settings: start(NavigateToPageAsync(QStringLiteral("SettingsPage"))); break;
    case M::AddLettering: OnAddLettering(); break;
    case M::AddSampleDesign: start(OnInsertSampleDesign()); break;
    case M::AddBasicShape: start(OnInsertShape()); break;
    case M::AddVerticalLine: OnInsertLine(false); break;
    case M::AddHorizontalLine: OnInsertLine(true); break;
    case M::Group: OnGroupSelected(); break;
    case M::Ungroup: OnUngroupSelected(); break;
    case M::Attach: OnAttachSelected(); break;
    case M::Detach: OnDetachSelected(); break;
    case M::Hide: OnHideSelected(); break;
    case M::ShowAll: OnShowAll(); break;
    case M::Lock: OnLockSelected(); break;
    case M::UnlockAll: OnUnlockAll(); break;
    case M::HorizontalAlignLeft: OnAlignSelected(AlignSelectedEnum::HorizontalLeft); break;
    case M::HorizontalAlignCenter: OnAlignSelected(AlignSelectedEnum::HorizontalCenter); break;
    case M::HorizontalAlignRight: OnAlignSelected(AlignSelectedEnum::HorizontalRight); break;
    case M::HorizontallyDistribute: OnAlignSelected(AlignSelectedEnum::HorizontalDistribute); break;
    case M::VerticalAlignTop: OnAlignSelected(AlignSelectedEnum::VerticalTop); break;
    case M::VerticalAlignCenter: OnAlignSelected(AlignSelectedEnum::VerticalCenter); break;
    case M::VerticalAlignBottom: OnAlignSelected(AlignSelectedEnum::VerticalBottom); break;
    case M::VerticallyDistribute: OnAlignSelected(AlignSelectedEnum::VerticalDistribute); break;
    case M::MoveToFront: OnMoveToFront(); break;
    case M::MoveForward: OnMoveForwards(); break;
    case M::MoveBackward: OnMoveBackwards(); break;
    case M::MoveToBack: OnMoveToBack(); break;
    case M::Weld: OnWeldSelectedPaths(); break;
    case M::MakeHoles: OnCombineSelected(); break;
    case M::BreakOutHoles: OnUncombineSelected(); break;
    case M::AddBorder: start(OnAddBorders()); break;
    case M::CanvasColor:
        start(PickColor(ViewPanel()->BackgroundColor(),
                        [this](const QColor& color) { ViewPanel()->SetBackgroundColor(color); }));
        break;
    case M::GridColor:
        start(PickColor(ViewPanel()->GridColor(), [this](const QColor& color) { ViewPanel()->SetGridColor(color); }));
        break;
    case M::Size5mm: ViewPanel()->SetGridSizeInMm(5.0f); break;
    case M::Size10mm: ViewPanel()->SetGridSizeInMm(10.0f); break;
    case M::Size1_4inch: ViewPanel()->SetGridSizeInMm(6.35f); break;
    case M::Size1_2inch: ViewPanel()->SetGridSizeInMm(12.7f); break;
    case M::Size1inch: ViewPanel()->SetGridSizeInMm(25.4f); break;
    case M::DisplayRuler: ViewPanel()->SetIsRulerVisible(!ViewPanel()->IsRulerVisible()); break;
    case M::DisplayGrid: ViewPanel()->SetIsGridVisible(!ViewPanel()->IsGridVisible()); break;
    case M::ZoomIn: ViewPanel()->SetZoomByPercentage(110.0f); break;
    case M::ZoomOut: ViewPanel()->SetZoomByPercentage(100.0f / 1.1f); break;
    case M::ZoomToCanvas: ViewPanel()->ZoomToCanvas(); break;
    case M::ZoomToSelection: ViewPanel()->ZoomToSelection(); break;
    case M::ManageMachines: OnCuttingMachineButton(); break;
    case M::SetupConnection: start(Machines()->OnConnectionSetupButton()); break;
    case M::MachineInformation: start(Machines()->MachineInformationClicked()); break;
    case M::UpdateFirmware: start(Machines()->FirmwareUpdateClicked()); break;
    case M::Start: start(Machines()->OnCraftingProject()); break;
    case M::VisitLarkspurCom: start(Machines()->VisitServiceWebsite()); break;
    case M::CheckForUpdates: start(Machines()->OnCheckForUpdatesClicked()); break;
    case M::ContextMenuOpen: m_isContextMenuDisplayed = true; break;
    case M::ContextMenuClosed: m_isContextMenuDisplayed = false; break;
    // The arrows move the selection by a millimetre, y downward; nothing while a panel is open.
    case M::RightKey:
    case M::LeftKey:
    case M::DownKey:
    case M::UpKey:
        if (!IsAnyTopToolbarItemSelected) {
            const float dx = action == M::RightKey ? 1.0f : action == M::LeftKey ? -1.0f : 0.0f;
            const float dy = action == M::DownKey ? 1.0f : action == M::UpKey ? -1.0f : 0.0f;
            OnMove(dx, dy);
        }
        break;
    // Menus and sub-menus, and members no menu here reports.
    default: break;
    }
}

void CraftingMachineCanvasPageViewModel::OnRightClick(M item) {
    switch (item) {
    case M::MenuEventSubscribe:
        if (m_services.pointer)
            m_services.pointer->StartObservingRightClick(pageType);
        break;
    case M::RightKey:
    case M::LeftKey:
    case M::UpKey:
    case M::DownKey: handleMenuAndKeyboardEvents(item); break;
    // Context-menu picks skip the page's 200 ms filter.
    default: HandleMenuItemEvents(QString(), -1, shell::AppMenuItemName(item), QString()); break;
    }
}

CraftingMachineCanvasPageViewModel::EnabledStates CraftingMachineCanvasPageViewModel::FileMenuEnabledActions() {
    const bool elements = hasElements();
    return {{M::Save, elements}, {M::SaveAs, elements}};
}

CraftingMachineCanvasPageViewModel::EnabledStates CraftingMachineCanvasPageViewModel::EditMenuEnabledActions() {
    const document::UndoRedoManager& undo = m_document->UndoRedoManager();
    return {{M::Undo, undo.UndoAvailable()},  {M::Redo, undo.RedoAvailable()},  {M::Cut, m_hasSelection},
            {M::Copy, m_hasSelection},        {M::Duplicate, m_hasSelection}, {M::Delete, m_hasSelection},
            {M::Paste, CanPaste()}};
}

CraftingMachineCanvasPageViewModel::EnabledStates CraftingMachineCanvasPageViewModel::ObjectMenuEnabledActions() {
    // Read off the selection when the menu opens, as the group flyout does:
    // the panel's copies are only as fresh as the panel.
    const bool canGroup = m_document && m_document->CanGroup();
    EnabledStates states{{M::Group, canGroup},
                         {M::Ungroup, m_document && m_document->CanUngroup()},
                         {M::Attach, canGroup},
                         {M::Detach, m_document && m_document->CanDetach()}};
    for (M member : {M::Hide, M::Lock, M::MoveToFront, M::MoveForward, M::MoveBackward, M::MoveToBack, M::AddBorder})
        states.emplace(member, m_hasSelection);
    const bool canAlign = CanAlign();
    for (int align = static_cast<int>(M::HorizontalAlignLeft); align <= static_cast<int>(M::VerticallyDistribute);
         ++align)
        states.emplace(static_cast<M>(align), canAlign);
    states.emplace(M::Weld, canWeld());
    states.emplace(M::MakeHoles, m_document && m_document->CanCombine());
    states.emplace(M::BreakOutHoles, m_document && m_document->CanUncombine());
    return states;
}

CraftingMachineCanvasPageViewModel::EnabledStates CraftingMachineCanvasPageViewModel::OutputMenuEnabledActions() {
    const bool none = Machines()->CraftingMachinesListIsEmpty();
    return {{M::SetupConnection, none},
            {M::MachineInformation, !none},
            {M::UpdateFirmware, !none},
            {M::Start, m_startButtonEnabled && !none}};
}

void CraftingMachineCanvasPageViewModel::SubscribeRightClick() {
    if (!m_services.events || m_rightClickCompletedToken.isValid())
        return;
    const QPointer<CraftingMachineCanvasPageViewModel> self(this);
    m_rightClickCompletedToken = m_services.events->GetEvent<shell::RightClickEvent>().Subscribe(
        [self](M item) {
            if (self)
                self->OnRightClick(item);
        },
        this);
    if (m_services.pointer)
        m_services.pointer->StartObservingRightClick(pageType);
}

void CraftingMachineCanvasPageViewModel::UnSubscribeRightClick() {
    if (!m_rightClickCompletedToken.isValid())
        return;
    if (m_services.pointer)
        m_services.pointer->StopObservingRightClick();
    if (m_services.events)
        m_services.events->GetEvent<shell::RightClickEvent>().Unsubscribe(m_rightClickCompletedToken);
    m_rightClickCompletedToken = {};
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::PickColor(QColor current,
                                                            std::function<void(const QColor&)> callback) {
    if (!m_services.dialogService)
        co_return;
    std::shared_ptr<shell::IDialogService> dialogs = m_services.dialogService;
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    SuspendShortcutKeysAndRightClick();
    // Whatever happens to the dialog, the editor gets its keys and right click back.
    shell::ScopeGuard resume([self] {
        if (self)
            self->ResumeShortcutKeysAndRightClick();
    });
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("Color"), QVariant::fromValue(current));
    const shell::DialogResult answer = co_await dialogs->ShowDialogAsync(QStringLiteral("ColorPickerDialog"), parameters);
    const QVariant picked = answer.Parameters.Value(QStringLiteral("Color"));
    if (self && picked.metaType() == QMetaType::fromType<QColor>())
        callback(picked.value<QColor>());
}

} // namespace editor
