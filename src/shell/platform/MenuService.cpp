#include "shell/platform/MenuService.h"

#include "shell/II18n.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/platform/EditorPage.h"
#include "shell/platform/MenuFlyouts.h"

#include <QQuickItem>

namespace shell {
namespace {

using MenuTables::Row;
using MenuTables::RowKind;

bool GetIsEnabled(AppMenuItem member, const IMenuService::EnabledStates& states) {
    const auto it = states.find(member);
    return it == states.end() || it->second;
}

// A tag that names no member leaves the item as it is.
void UpdateMenuItem(QObject* item, const IMenuService::EnabledStates& states) {
    if (const auto member = ParseAppMenuItem(item->property("tag").toString()))
        item->setProperty("enabled", GetIsEnabled(*member, states));
}

} // namespace

MenuService::MenuService(ServiceRegistry& registry, const NavigationService& navigation, MenuFlyouts& flyouts)
    : m_registry(registry), m_navigation(navigation), m_flyouts(flyouts) {}

MenuService::~MenuService() {
    for (Built& flyout : m_menus)
        delete flyout.menu.data();
}

QObject* MenuService::Flyout(Menu menu) { return Ready(menu).menu.data(); }

void MenuService::Initialize(Menu which, std::span<const Row> rows, Callback callback, const EnabledStates* states) {
    Built& flyout = m_menus[static_cast<size_t>(which)];
    flyout.rows = rows;
    flyout.callback = std::move(callback);
    flyout.states = states ? std::optional<EnabledStates>(*states) : std::nullopt;
    flyout.due = true;
}

MenuService::Built& MenuService::Ready(Menu which) {
    Built& flyout = m_menus[static_cast<size_t>(which)];
    if (std::exchange(flyout.due, false))
        Build(flyout);
    return flyout;
}

QString MenuService::ToggleText(const Row& row) const {
    const ICraftingMachineCanvasPageViewModel* editor = EditorPage::CurrentViewModel(m_navigation);
    bool shown = false;
    if (editor)
        shown = row.action == AppMenuItem::DisplayRuler ? editor->IsRulerVisible() : editor->IsGridVisible();
    auto i18n = m_registry.tryResolve<II18n>();
    const QString key = QString::fromLatin1(shown ? row.shownText : row.text);
    return i18n ? i18n->GetString(key) : key;
}

void MenuService::Build(Built& flyout) {
    const std::span<const Row> rows = flyout.rows;
    const Callback& callback = flyout.callback;
    const std::optional<EnabledStates>& states = flyout.states;
    auto i18n = m_registry.tryResolve<II18n>();
    auto text = [&i18n](const char* key) {
        return i18n ? i18n->GetString(QString::fromLatin1(key)) : QString::fromLatin1(key);
    };
    // The old menu may be the one whose item is calling back right now.
    if (flyout.menu)
        flyout.menu->deleteLater();
    flyout.tagged.clear();
    flyout.menu = m_flyouts.NewMenu();
    if (!flyout.menu)
        return;

    QObject* subMenu = nullptr;
    auto appendSubMenu = [&] {
        if (subMenu)
            MenuFlyouts::AppendMenu(flyout.menu, subMenu);
        subMenu = nullptr;
    };
    for (const Row& row : rows) {
        if (!row.nested)
            appendSubMenu();
        switch (row.kind) {
        case RowKind::Separator:
            MenuFlyouts::AppendItem(flyout.menu, m_flyouts.NewSeparator());
            break;
        case RowKind::SubMenu:
            subMenu = m_flyouts.NewMenu(text(row.text));
            if (subMenu)
                subMenu->setObjectName(QStringLiteral("subMenu_") + QLatin1String(row.text));
            break;
        case RowKind::Item: {
            const QString member = AppMenuItemName(row.action);
            QObject* item = m_flyouts.NewItem(row.shownText ? ToggleText(row) : text(row.text),
                                              [callback, member] {
                                                  if (callback)
                                                      callback(member);
                                              },
                                              MenuFlyouts::Choice::AfterClosing);
            if (!item)
                break;
            item->setObjectName(QStringLiteral("menuItem_") + member);
            if (row.accelerator)
                item->setProperty("acceleratorText", QString::fromLatin1(row.accelerator));
            if (row.tagged) {
                item->setProperty("tag", member);
                if (states)
                    item->setProperty("enabled", GetIsEnabled(row.action, *states));
                flyout.tagged.emplace_back(item);
            }
            MenuFlyouts::AppendItem(row.nested && subMenu ? subMenu : flyout.menu.data(), item);
            break;
        }
        }
    }
    appendSubMenu();
}

void MenuService::Display(Menu which, QQuickItem* anchor, const EnabledStates& states) {
    Built& flyout = Ready(which);
    if (!flyout.menu)
        return;
    for (const QPointer<QObject>& item : flyout.tagged) {
        if (item)
            UpdateMenuItem(item, states);
    }
    MenuFlyouts::OpenBelow(flyout.menu, anchor);
}

void MenuService::InitializeHelp(Callback callback) {
    Initialize(Menu::Help, MenuTables::Help(), std::move(callback), nullptr);
}
void MenuService::InitializeFile(Callback callback, const EnabledStates& states) {
    Initialize(Menu::File, MenuTables::File(), std::move(callback), &states);
}
void MenuService::InitializeEdit(Callback callback, const EnabledStates& states) {
    Initialize(Menu::Edit, MenuTables::Edit(), std::move(callback), &states);
}
void MenuService::InitializeView(Callback callback) {
    Initialize(Menu::View, MenuTables::View(), std::move(callback), nullptr);
}
void MenuService::InitializeObject(Callback callback, const EnabledStates& states) {
    Initialize(Menu::Object, MenuTables::Object(), std::move(callback), &states);
}
void MenuService::InitializeOutput(Callback callback, const EnabledStates& states) {
    Initialize(Menu::Output, MenuTables::Output(), std::move(callback), &states);
}

void MenuService::DisplayFile(QQuickItem* anchor, const EnabledStates& states) { Display(Menu::File, anchor, states); }
void MenuService::DisplayObject(QQuickItem* anchor, const EnabledStates& states) {
    Display(Menu::Object, anchor, states);
}
void MenuService::DisplayOutput(QQuickItem* anchor, const EnabledStates& states) {
    Display(Menu::Output, anchor, states);
}
void MenuService::DisplayEdit(QQuickItem* anchor, const EnabledStates& states) { Display(Menu::Edit, anchor, states); }

void MenuService::DisplayView(QQuickItem* anchor) {
    Built& flyout = Ready(Menu::View);
    if (!flyout.menu)
        return;
    // Only the ruler and grid texts follow the editor; nothing is disabled here.
    for (const Row& row : MenuTables::View()) {
        if (!row.shownText)
            continue;
        for (const QPointer<QObject>& item : flyout.tagged) {
            if (item && item->property("tag").toString() == AppMenuItemName(row.action))
                item->setProperty("text", ToggleText(row));
        }
    }
    MenuFlyouts::OpenBelow(flyout.menu, anchor);
}

void MenuService::DisplayHelp(QQuickItem* anchor) {
    if (QObject* menu = Flyout(Menu::Help))
        MenuFlyouts::OpenBelow(menu, anchor);
}

} // namespace shell
