#pragma once
// The root of the editor page's layout: the page's side of the desktop menus
// (labels build and open them, picks and keys pass a 200 ms filter), the key
// and right-click handling while the page is shown, and the toolbar flyout's
// states and place. The layout runs the fades.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/menu/ICraftingMachineCanvasPage.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace editor {


class CraftingMachineCanvasPageBase : public QQuickItem, public shell::ICraftingMachineCanvasPage {
    Q_OBJECT
    QML_NAMED_ELEMENT(CanvasPageBase)
    Q_PROPERTY(editor::CraftingMachineCanvasPageViewModel* vm READ ViewModel WRITE SetViewModel NOTIFY vmChanged)

public:
    using Clock = std::function<qint64()>; // milliseconds
    // Menu and key events this close to the last accepted one are dropped.
    static constexpr qint64 MenuOrKeyEventIntervalMs = 200;

    explicit CraftingMachineCanvasPageBase(QQuickItem* parent = nullptr);
    ~CraftingMachineCanvasPageBase() override;

    CraftingMachineCanvasPageViewModel* ViewModel() const { return m_viewModel; }
    void SetViewModel(CraftingMachineCanvasPageViewModel* viewModel);
    void SetClock(Clock clock);

    // A menu label ("File" ... "Help") was clicked, or laid out anew.
    Q_INVOKABLE void menuLabelClicked(const QString& menu, QQuickItem* label);
    Q_INVOKABLE void menuLabelSizeChanged(const QString& menu);
    void HandleMenuItemEvent(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                             const QString& strokeKey) override;

    // The flyout: marks the selected button active where the flyout belongs
    // to it; false when no bar shows it (nothing to open).
    Q_INVOKABLE bool activateSelectedToolbarItem();
    Q_INVOKABLE void deactivateToolbarItems();
    // The flyout's margin as a point (left, top), or undefined to leave it.
    Q_INVOKABLE QVariant positionSubMenu(QQuickItem* subMenu, QQuickItem* toolBar, QQuickItem* filmStrip,
                                         QQuickItem* topLeftBar, QQuickItem* content);
    Q_INVOKABLE int rightPanelRowSpan(bool showFilmStrip) const;

    // Shown: the editor's keys and right click are on; hidden: off.
    void OnAppearing();
    void OnDisappearing();

signals:
    void vmChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QPointer<CraftingMachineCanvasPageViewModel> m_viewModel;
    Clock m_clock;
    qint64 menuOrKeyEventStartTime;
    bool m_appeared = false;
};

} // namespace editor
