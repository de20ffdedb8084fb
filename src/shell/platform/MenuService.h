#pragma once
// The desktop menu bar's six menus as QML menus, built from MenuTables. Each
// menu is kept until its next build; every item with a key is refreshed from
// the enabled states when the menu is shown. A menu is built when it is first
// wanted after its initialization, not at it: the editor initializes all six
// while its page is built.
#include "shell/IMenuService.h"
#include "shell/menu/MenuTables.h"

#include <QPointer>

#include <array>
#include <optional>
#include <vector>

namespace shell {

class MenuFlyouts;
class NavigationService;
class ServiceRegistry;

class MenuService final : public IMenuService {
public:
    // Texts come from the registry's II18n at each build.
    MenuService(ServiceRegistry& registry, const NavigationService& navigation, MenuFlyouts& flyouts);
    ~MenuService() override;

    void InitializeHelp(Callback callback) override;
    void InitializeFile(Callback callback, const EnabledStates& states) override;
    void InitializeEdit(Callback callback, const EnabledStates& states) override;
    void InitializeView(Callback callback) override;
    void InitializeObject(Callback callback, const EnabledStates& states) override;
    void InitializeOutput(Callback callback, const EnabledStates& states) override;

    void DisplayFile(QQuickItem* anchor, const EnabledStates& states) override;
    void DisplayObject(QQuickItem* anchor, const EnabledStates& states) override;
    void DisplayOutput(QQuickItem* anchor, const EnabledStates& states) override;
    void DisplayEdit(QQuickItem* anchor, const EnabledStates& states) override;
    void DisplayView(QQuickItem* anchor) override;
    void DisplayHelp(QQuickItem* anchor) override;

    enum class Menu { Help, File, Edit, View, Object, Output };
    // The menu last initialized, for tests and screenshots; null before its first initialization.
    QObject* Flyout(Menu menu);

private:
    struct Built {
        QPointer<QObject> menu;
        // Items with a key, in menu order, sub-menu items included.
        std::vector<QPointer<QObject>> tagged;
        // What the next build makes, when one is due.
        std::span<const MenuTables::Row> rows;
        Callback callback;
        std::optional<EnabledStates> states;
        bool due = false;
    };

    void Initialize(Menu menu, std::span<const MenuTables::Row> rows, Callback callback,
                    const EnabledStates* states);
    // The menu, built first if it is due.
    Built& Ready(Menu menu);
    void Build(Built& flyout);
    void Display(Menu menu, QQuickItem* anchor, const EnabledStates& states);
    // The View menu's ruler or grid text for the editor's state now.
    QString ToggleText(const MenuTables::Row& row) const;

    ServiceRegistry& m_registry;
    const NavigationService& m_navigation;
    MenuFlyouts& m_flyouts;
    std::array<Built, 6> m_menus;
};

} // namespace shell
