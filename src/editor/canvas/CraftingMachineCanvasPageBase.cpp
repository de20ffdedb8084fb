#include "editor/canvas/CraftingMachineCanvasPageBase.h"

#include "editor/canvas/SubMenuPlacement.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/IMenuService.h"

#include <QDateTime>

namespace editor {

namespace {

// Every button but the mode toggles and help goes off as a flyout closes.
bool KeepsItsState(const QString& classId) {
    return classId == QLatin1String("SelectionToggle") || classId == QLatin1String("MultipleSelect") ||
           classId == QLatin1String("BoxSelect") || classId == QLatin1String("HelpButton");
}

} // namespace

CraftingMachineCanvasPageBase::CraftingMachineCanvasPageBase(QQuickItem* parent)
    : QQuickItem(parent), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }),
      menuOrKeyEventStartTime(m_clock()) {}

// Nothing is stopped here: the window's listeners may be gone already; the
// view model's departure suspends what the page switched on.
CraftingMachineCanvasPageBase::~CraftingMachineCanvasPageBase() = default;

void CraftingMachineCanvasPageBase::SetViewModel(CraftingMachineCanvasPageViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    OnDisappearing();
    m_viewModel = viewModel;
    emit vmChanged();
    if (window() && isComponentComplete())
        OnAppearing();
}

void CraftingMachineCanvasPageBase::SetClock(Clock clock) {
    m_clock = std::move(clock);
    menuOrKeyEventStartTime = m_clock();
}

void CraftingMachineCanvasPageBase::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // Once placed: the listeners only start for the page navigation shows.
    if (value.window)
        QMetaObject::invokeMethod(
            this, [this] {
                if (window())
                    OnAppearing();
            },
            Qt::QueuedConnection);
    else
        OnDisappearing();
}

void CraftingMachineCanvasPageBase::OnAppearing() {
    if (!m_viewModel || m_appeared)
        return;
    m_appeared = true;
    // The arrival may have turned them on already: one listener only.
    if (CraftingVMShortcutKeysService* keys = m_viewModel->Toolbars()->ShortcutKeys(); keys && !keys->IsActive())
        keys->ActivateShortcutKeysAndShortCutkeySubscriptions();
    m_viewModel->Toolbars()->SubscribeRightClick();
}

void CraftingMachineCanvasPageBase::OnDisappearing() {
    if (!m_appeared)
        return;
    m_appeared = false;
    if (!m_viewModel)
        return;
    if (CraftingVMShortcutKeysService* keys = m_viewModel->Toolbars()->ShortcutKeys())
        keys->DeActivateShortcutKeysAndShortCutkeySubscriptions();
    m_viewModel->Toolbars()->UnSubscribeRightClick();
}

void CraftingMachineCanvasPageBase::menuLabelClicked(const QString& menu, QQuickItem* label) {
    shell::IMenuService* menus = m_viewModel ? m_viewModel->Toolbars()->MenuService() : nullptr;
    if (!menus)
        return;
    CraftingMachineCanvasPageViewModel& vm = *m_viewModel;
    if (menu == QLatin1String("File"))
        menus->DisplayFile(label, vm.FileMenuEnabledActions());
    else if (menu == QLatin1String("Edit"))
        menus->DisplayEdit(label, vm.EditMenuEnabledActions());
    else if (menu == QLatin1String("Object"))
        menus->DisplayObject(label, vm.ObjectMenuEnabledActions());
    else if (menu == QLatin1String("View"))
        menus->DisplayView(label);
    else if (menu == QLatin1String("Output"))
        menus->DisplayOutput(label, vm.OutputMenuEnabledActions());
    else if (menu == QLatin1String("Help"))
        menus->DisplayHelp(label);
}

void CraftingMachineCanvasPageBase::menuLabelSizeChanged(const QString& menu) {
    shell::IMenuService* menus = m_viewModel ? m_viewModel->Toolbars()->MenuService() : nullptr;
    if (!menus)
        return;
    CraftingMachineCanvasPageViewModel& vm = *m_viewModel;
    // The pick comes back as the member's name, like a key code with -1.
    const QPointer<CraftingMachineCanvasPageBase> self(this);
    const shell::IMenuService::Callback callback = [self](const QString& member) {
        if (self)
            self->HandleMenuItemEvent(QString(), -1, member, QString());
    };
    if (menu == QLatin1String("File"))
        menus->InitializeFile(callback, vm.FileMenuEnabledActions());
    else if (menu == QLatin1String("Edit"))
        menus->InitializeEdit(callback, vm.EditMenuEnabledActions());
    else if (menu == QLatin1String("Object"))
        menus->InitializeObject(callback, vm.ObjectMenuEnabledActions());
    else if (menu == QLatin1String("View"))
        menus->InitializeView(callback);
    else if (menu == QLatin1String("Output"))
        menus->InitializeOutput(callback, vm.OutputMenuEnabledActions());
    else if (menu == QLatin1String("Help"))
        menus->InitializeHelp(callback);
}

void CraftingMachineCanvasPageBase::HandleMenuItemEvent(const QString& pageName, std::int32_t keyCode,
                                                        const QString& chosenItem, const QString& strokeKey) {
    const qint64 now = m_clock();
    if (now - menuOrKeyEventStartTime <= MenuOrKeyEventIntervalMs)
        return;
    menuOrKeyEventStartTime = now;
    if (m_viewModel)
        m_viewModel->HandleMenuItemEvents(pageName, keyCode, chosenItem, strokeKey);
}

bool CraftingMachineCanvasPageBase::activateSelectedToolbarItem() {
    if (!m_viewModel || !m_viewModel->Toolbars()->SelectedToolbarItem())
        return false;
    deactivateToolbarItems();
    ToolbarItems* selected = m_viewModel->Toolbars()->SelectedToolbarItem();
    const QString id = selected->ItemClassID();
    const auto holds = [selected](const ObjectListModel* list) {
        return list && list->indexOf(selected) >= 0;
    };
    const CraftingToolbars& bars = *m_viewModel->Toolbars();
    const bool found = holds(bars.ToolbarItemSource()) ||
                       (id == QLatin1String("Alignment") && holds(bars.SelectionToolgroupItemSource())) ||
                       holds(bars.FinalToolgroupItemSource()) ||
                       (id == QLatin1String("SaveButton") && holds(bars.TopLeftBarItemSource()));
    if (found)
        selected->SetIsActive(true);
    return found;
}

void CraftingMachineCanvasPageBase::deactivateToolbarItems() {
    if (!m_viewModel)
        return;
    const CraftingToolbars& bars = *m_viewModel->Toolbars();
    for (const ObjectListModel* list :
         {bars.ToolbarItemSource(), bars.SelectionToolgroupItemSource(), bars.ClipboardToolgroupItemSource(),
          bars.FinalToolgroupItemSource(), bars.TopLeftBarItemSource()}) {
        if (!list)
            continue;
        for (const auto& object : list->items()) {
            auto* item = static_cast<ToolbarItems*>(object.get());
            if (!KeepsItsState(item->ItemClassID()))
                item->SetIsActive(false);
        }
    }
}

QVariant CraftingMachineCanvasPageBase::positionSubMenu(QQuickItem* subMenu, QQuickItem* toolBar,
                                                        QQuickItem* filmStrip, QQuickItem* topLeftBar,
                                                        QQuickItem* content) {
    const CraftingToolbars* bars = m_viewModel ? m_viewModel->Toolbars() : nullptr;
    if (!bars || !bars->SelectedToolbarItem() || !bars->SubMenuItemSource() ||
        bars->SubMenuItemSource()->rowCount() == 0 || !subMenu || !toolBar || !filmStrip || !topLeftBar || !content)
        return {};
    const auto top = [this](QQuickItem* item) { return item->mapToItem(this, QPointF(0, 0)).y(); };
    SubMenuGeometry geometry;
    geometry.selectedClassId = bars->SelectedToolbarItem()->ItemClassID();
    geometry.contentHeight = content->height();
    geometry.filmStripHeight = filmStrip->height();
    // The tool column tells which of its buttons shows the item (none: the sub-menu is not placed by one).
    QVariant button;
    QMetaObject::invokeMethod(toolBar, "lookupElementByItem", Q_RETURN_ARG(QVariant, button),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(bars->SelectedToolbarItem())));
    if (auto* view = qobject_cast<QQuickItem*>(button.value<QObject*>()))
        geometry.itemTop = top(view);
    geometry.toolBarTop = top(toolBar);
    geometry.subMenuHeightRequest = subMenu->implicitHeight();
    geometry.filmStripTop = top(filmStrip);
    geometry.topLeftBarBottom = top(topLeftBar) + topLeftBar->height();
    const std::optional<QPointF> margin = PositionSubMenu(geometry);
    return margin ? QVariant(*margin) : QVariant();
}

int CraftingMachineCanvasPageBase::rightPanelRowSpan(bool showFilmStrip) const {
    return RightPanelRowSpan(showFilmStrip);
}

} // namespace editor
