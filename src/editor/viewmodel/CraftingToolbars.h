#pragma once
// The editor's tool column and top bars with their flyout, the desktop
// menus, the context menu, the shortcut keys and help mode: their items, what
// a chosen button, entry, member or key does, and the enabled and active
// states that follow the editor.
#include "editor/prepare/ObjectListModel.h"
#include "editor/viewmodel/CraftingVMShortcutKeysService.h"
#include "editor/viewmodel/SubMenuItem.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "shell/events/PubSubEvent.h"
#include "shell/menu/AppMenuItem.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace shell {
class ClickHandler;
class Command;
class IMenuService;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingToolbars : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(editor::ObjectListModel* TopLeftBarItemSource READ TopLeftBarItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* TopLeftToolbarItemSource READ TopLeftBarItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* ToolbarItemSource READ ToolbarItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* SelectionToolgroupItemSource READ SelectionToolgroupItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* ClipboardToolgroupItemSource READ ClipboardToolgroupItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* FinalToolgroupItemSource READ FinalToolgroupItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* ZoomToolbarItemSource READ ZoomToolbarItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* TopRightBarItemSource READ TopRightBarItemSource CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* SubMenuItemSource READ SubMenuItemSource NOTIFY SubMenuItemSourceChanged)
    Q_PROPERTY(editor::ToolbarItems* SelectedToolbarItem READ SelectedToolbarItem NOTIFY SelectedToolbarItemChanged)
    Q_PROPERTY(editor::ToolbarItems* SelectedTopRightItem READ SelectedTopRightItem NOTIFY SelectedTopRightItemChanged)
    Q_PROPERTY(bool IsHelpModeActivated READ IsHelpModeActivated WRITE SetIsHelpModeActivated NOTIFY
                   IsHelpModeActivatedChanged)
    // HelpCommand as an object for the help overlays; it runs while help mode is on.
    Q_PROPERTY(shell::Command* HelpCommandObject READ HelpCommandObject CONSTANT)
public:
    using EnabledStates = shell::ICraftingMachineCanvasPageViewModel::EnabledStates;

    explicit CraftingToolbars(CraftingMachineCanvasPageViewModel& page);
    ~CraftingToolbars() override;

    enum class ESubMenuItemID : int {
        selectNone = 0,
        selectAll = 1,
        boxSelect = 2,
        duplicate = 3,
        delete_ = 4,
        group = 5,
        ungroup = 6,
        insertFromDevice = 7,
        insertFromVault = 8,
        insertFromLibrary = 9,
        zoomToCanvas = 10,
        zoomToSelection = 11,
        cut = 12,
        copy = 13,
        paste = 14,
        addLettering = 15,
        insertVerticalLine = 16,
        insertHorizontalLine = 17,
        attach = 18,
        detach = 19,
        weld = 20,
        make_holes = 21,
        break_out_holes = 22,
        add_border = 23,
        insertBasicShape = 24,
        insertSampleDesign = 25,
        align_left = 26,
        align_right = 27,
        align_center = 28,
        align_top = 29,
        align_bottom = 30,
        align_middle = 31,
        distribute_horizontally = 32,
        distribute_vertically = 33,
        file_save = 34,
        file_save_as = 35,
        file_rename = 36,
    };
    Q_ENUM(ESubMenuItemID)

    static constexpr QLatin1String TopLeftBarCID_UndoButton{"UndoButton"};
    static constexpr QLatin1String TopLeftBarCID_RedoButton{"RedoButton"};
    static constexpr QLatin1String MenuBtn_MultipleSelect{"MultipleSelect"};
    static constexpr QLatin1String MenuBtn_BoxSelect{"BoxSelect"};
    static constexpr QLatin1String MenuBtn_SelectAll{"SelectAll"};
    static constexpr QLatin1String MenuBtn_SelectNone{"SelectNone"};
    static constexpr QLatin1String MenuBtn_Cut{"Cut"};
    static constexpr QLatin1String MenuBtn_Copy{"Copy"};
    static constexpr QLatin1String MenuBtn_Paste{"Paste"};
    static constexpr QLatin1String MenuBtn_Duplicate{"Duplicate"};
    static constexpr QLatin1String MenuBtn_Delete{"Delete"};
    static constexpr QLatin1String MenuBtn_Group{"GroupMenu"};
    static constexpr QLatin1String MenuBtn_InsertEmbroidery{"InsertEmbroideryMenu"};
    static constexpr QLatin1String MenuBtn_AddElement{"AddElementMenu"};
    static constexpr QLatin1String MenuBtn_Align{"Alignment"};
    static constexpr QLatin1String Zoom_Button_Pan{"ZoomButtonPAN"};
    static constexpr QLatin1String Zoom_To_Rectangle{"ZoomToRectangle"};
    static constexpr QLatin1String Zoom_In{"ZoomIn"};
    static constexpr QLatin1String Zoom_Out{"ZoomOut"};
    static constexpr QLatin1String Zoom_To_Canvas{"ZoomToCanvas"};
    static constexpr QLatin1String Zoom_To_Selection{"ZoomToSelection"};

    // Item sources, made once per editor; the desktop has no main toolbar list.
    ObjectListModel* TopLeftBarItemSource() const { return m_topLeftBar.get(); }
    ObjectListModel* ToolbarItemSource() const { return nullptr; }
    ObjectListModel* SelectionToolgroupItemSource() const { return m_selectionToolgroup.get(); }
    ObjectListModel* ClipboardToolgroupItemSource() const { return m_clipboardToolgroup.get(); }
    ObjectListModel* FinalToolgroupItemSource() const { return m_finalToolgroup.get(); }
    ObjectListModel* ZoomToolbarItemSource() const { return m_zoomToolbar.get(); }
    ObjectListModel* TopRightBarItemSource() const { return m_topRightBar.get(); }
    ObjectListModel* SubMenuItemSource() const { return m_subMenu.get(); }
    void SetSubMenuItemSource(std::unique_ptr<ObjectListModel> entries);
    std::unique_ptr<ObjectListModel> MakeTopLeftBarItemSourceUWP() const;
    std::unique_ptr<ObjectListModel> SelectionToolbarItemSource() const;
    std::unique_ptr<ObjectListModel> ClipboardToolbarItemSource() const;
    std::unique_ptr<ObjectListModel> FinalToolbarItemSource() const;
    std::unique_ptr<ObjectListModel> MakeZoomToolbarItemSource() const;
    std::unique_ptr<ObjectListModel> MakeTopRightBarItemSource() const;
    // Flyouts, each built when its button is chosen with enabled states of that moment.
    std::unique_ptr<ObjectListModel> MakeGroupSubMenu() const;
    std::unique_ptr<ObjectListModel> MakeInsertSubMenu() const;
    std::unique_ptr<ObjectListModel> MakeAddElementSubMenu() const;
    std::unique_ptr<ObjectListModel> MakeAlignSubMenu() const;
    std::unique_ptr<ObjectListModel> MakeSaveSubMenu() const;
    std::shared_ptr<SubMenuItem> DefaultItem(const char* key, char16_t iconGlyph, const char* helpId,
                                             ESubMenuItemID itemId) const;
    // The first item of the list with the class id, or null.
    static ToolbarItems* FindItem(const ObjectListModel* list, QLatin1String classId);

    // The button whose flyout is open, and the top-right button whose panel is.
    ToolbarItems* SelectedToolbarItem() const { return m_selectedToolbarItem; }
    void SetSelectedToolbarItem(ToolbarItems* item);
    ToolbarItems* SelectedTopRightItem() const { return m_selectedTopRightItem; }

    // Commands of the bars and the flyout.
    Q_INVOKABLE void ToolbarSelectedItemCommand(editor::ToolbarItems* item) { OnToolbarSelectedItemCommand(item); }
    Q_INVOKABLE void TopLeftBarSelectedCommand(editor::ToolbarItems* item) { OnTopLeftBarSelectedCommand(item); }
    Q_INVOKABLE void TopRightBarSelectedCommand(editor::ToolbarItems* item) { OnTopRightBarSelectedCommand(item); }
    Q_INVOKABLE void ZoomToolbarSelectedItemCommand(editor::ToolbarItems* item) {
        OnZoomToolbarSelectedItemCommand(item);
    }
    Q_INVOKABLE void SubMenuItemCommand(editor::SubMenuItem* entry);
    void OnToolbarSelectedItemCommand(ToolbarItems* item);
    void OnTopLeftBarSelectedCommand(ToolbarItems* item);
    void OnTopRightBarSelectedCommand(ToolbarItems* item);
    void OnZoomToolbarSelectedItemCommand(ToolbarItems* item);
    QCoro::Task<> OnSubMenuItemCommandAsync(QPointer<SubMenuItem> entry);
    // The guard of the top-left bar: 1000 ms, one for every editor.
    static shell::ClickHandler& TopLeftBarClickHandler();
    void BumpEnabledButtons();
    void BumpActiveButtonsForTouchMode();

    // Help mode: buttons show their topic instead of acting.
    bool IsHelpModeActivated() const { return m_isHelpModeActivated; }
    void SetIsHelpModeActivated(bool value);
    shell::Command* HelpCommandObject();
    void ActivateHelpButton(ToolbarItems* item, bool on);
    void DisplayHelpModeTip(const QString& itemClassId);
    Q_INVOKABLE void ToggleHelpMode() { SetIsHelpModeActivated(!m_isHelpModeActivated); }
    Q_INVOKABLE void HelpCommand(const QVariant& topic);
    void OnHelpSelectCommand(const QString& topic);
    QCoro::Task<> ShowHelpTopic(QString topic);
    QCoro::Task<> NavigateToPageAsync(QString name);
    Q_INVOKABLE void OnAbout();
    Q_INVOKABLE void OnSettings();
    QCoro::Task<> NotImplementedYet(QString title);
    QCoro::Task<> NotImplementedShow(shell::AppMenuItem item);

    // Desktop menus, keys and the context menu.
    EnabledStates FileMenuEnabledActions();
    EnabledStates EditMenuEnabledActions();
    EnabledStates ObjectMenuEnabledActions();
    EnabledStates OutputMenuEnabledActions();
    void HandleMenuItemEvents(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                              const QString& strokeKey);
    void handleMenuAndKeyboardEvents(shell::AppMenuItem action);
    void OnRightClick(shell::AppMenuItem item);
    CraftingVMShortcutKeysService* ShortcutKeys() const { return m_shortcutKeys.get(); }
    // The desktop menu bar, for the page's menu labels.
    shell::IMenuService* MenuService() const;
    // Suspends keys and right click around the colour dialog; the callback
    // gets the chosen colour.
    QCoro::Task<> PickColor(QColor current, std::function<void(const QColor&)> callback);
    bool IsShortCutPanActivated = false;

    // Right clicks open the context menu while subscribed. A dialog over the
    // editor suspends what is on and gets back exactly that.
    void SubscribeRightClick();
    void UnSubscribeRightClick();
    bool IsRightClickSubscribed() const { return m_rightClickCompletedToken.isValid(); }
    void SuspendShortcutKeysAndRightClick();
    void ResumeShortcutKeysAndRightClick();
    // Arrivals and departures nest: an arrival turns on whatever a dialog
    // suspended (the page's own start adds no second listener); a departure
    // turns everything off.
    void ActivateShortcutKeysAndRightClick();
    void DeactivateShortcutKeysAndRightClick();
signals:
    void SubMenuItemSourceChanged();
    void SelectedToolbarItemChanged();
    void SelectedTopRightItemChanged();
    void IsHelpModeActivatedChanged();
private:
    void MakeItemSources();
    void OnToolbarFlyoutButton(ToolbarItems* item, std::unique_ptr<ObjectListModel> entries);
    QString Text(const char* key) const;
    CraftingMachineCanvasPageViewModel& m_page;
    std::unique_ptr<ObjectListModel> m_topLeftBar, m_selectionToolgroup, m_clipboardToolgroup, m_finalToolgroup,
        m_zoomToolbar, m_topRightBar, m_subMenu;
    shell::Command* m_helpCommandObject = nullptr;
    QPointer<ToolbarItems> m_selectedToolbarItem;
    QPointer<ToolbarItems> m_selectedTopRightItem;
    bool m_isHelpModeActivated = false;
    std::unique_ptr<CraftingVMShortcutKeysService> m_shortcutKeys;
    shell::SubscriptionToken m_rightClickCompletedToken;
    bool m_shortcutKeysSuspended = false;
    bool m_rightClickSuspended = false;
};

} // namespace editor
