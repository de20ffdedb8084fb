#include "shell/platform/MenuFlyouts.h"

#include "shell/platform/GuardedCall.h"
#include "shell/ui/VisualTreeHelper.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace shell {
namespace {

Q_LOGGING_CATEGORY(lcMenus, "stitchwork.menus")

// Receives an item's triggered() (QML signals connect by signature only).
class MenuChoice : public QObject {
    Q_OBJECT
public:
    MenuChoice(QObject* item, std::function<void()> action) : QObject(item), m_action(std::move(action)) {}

public slots:
    void choose() { GuardedCall("Menu", m_action); }

private:
    std::function<void()> m_action;
};

// Where the keys were when a menu opened: they go back once it closes,
// unless something took them meanwhile.
class KeysBefore : public QObject {
    Q_OBJECT
public:
    explicit KeysBefore(QObject* menu) : QObject(menu) { connect(menu, SIGNAL(closed()), this, SLOT(giveBack())); }

    static void Remember(QObject* menu, QQuickWindow* window) {
        auto* keys = menu->findChild<KeysBefore*>(QString(), Qt::FindDirectChildrenOnly);
        if (!keys)
            keys = new KeysBefore(menu);
        keys->m_window = window;
        keys->m_item = window ? window->activeFocusItem() : nullptr;
    }

public slots:
    void giveBack() {
        QQuickItem* now = m_window ? m_window->activeFocusItem() : nullptr;
        if (m_window && m_item && !TookTheKeys(now, m_item))
            VisualTreeHelper::GiveKeysBack(m_item);
        m_item = nullptr;
    }

private:
    // A closing popup hands the keys to the window's root item, or to an
    // application window's content item (a focus scope nothing in it has
    // focus in): neither took them from the item.
    static bool TookTheKeys(const QQuickItem* now, const QQuickItem* before) {
        if (!now || !now->parentItem() || now->isAncestorOf(before))
            return false;
        return !(now->isFocusScope() && !now->scopedFocusItem());
    }

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_item;
};

QQuickWindow* WindowOf(QObject* menu) {
    auto* parent = menu->property("parent").value<QQuickItem*>();
    return parent ? parent->window() : nullptr;
}

} // namespace

MenuFlyouts::MenuFlyouts(QQmlEngine& engine, QQuickWindow& window) : m_engine(engine), m_window(window) {}
MenuFlyouts::~MenuFlyouts() = default;

QObject* MenuFlyouts::Create(const char* type) {
    auto& component = m_components[QString::fromLatin1(type)];
    if (!component) {
        component = std::make_unique<QQmlComponent>(&m_engine);
        component->setData(QStringLiteral("import Stitchwork.Shell\n%1 {}\n").arg(QLatin1String(type)).toUtf8(),
                           QUrl());
    }
    QObject* object = component->create(m_engine.rootContext());
    if (!object) {
        qCWarning(lcMenus).noquote() << type << component->errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

QObject* MenuFlyouts::NewMenu(const QString& title) {
    QObject* menu = Create("DesktopMenu");
    if (!menu)
        return nullptr;
    menu->setParent(m_window.contentItem());
    menu->setProperty("parent", QVariant::fromValue(m_window.contentItem()));
    if (!title.isEmpty())
        menu->setProperty("title", title);
    return menu;
}

QObject* MenuFlyouts::NewItem(const QString& text, std::function<void()> onChosen, Choice when) {
    QObject* item = Create("DesktopMenuItem");
    if (!item)
        return nullptr;
    item->setProperty("text", text);
    auto* choice = new MenuChoice(item, std::move(onChosen));
    // Connected before the menu connects its own closing: the choice is handled
    // first, unless queued to run after it (a dialog it opens then never shows
    // the menu still drawn behind it).
    QObject::connect(item, SIGNAL(triggered()), choice, SLOT(choose()),
                     when == Choice::AfterClosing ? Qt::QueuedConnection : Qt::AutoConnection);
    return item;
}

QObject* MenuFlyouts::NewSeparator() { return Create("DesktopMenuSeparator"); }

void MenuFlyouts::AppendItem(QObject* menu, QObject* item) {
    if (!menu || !item)
        return;
    item->setParent(menu);
    QMetaObject::invokeMethod(menu, "appendItem", Q_ARG(QVariant, QVariant::fromValue(item)));
}

void MenuFlyouts::AppendMenu(QObject* menu, QObject* subMenu) {
    if (!menu || !subMenu)
        return;
    subMenu->setParent(menu);
    QMetaObject::invokeMethod(menu, "appendMenu", Q_ARG(QVariant, QVariant::fromValue(subMenu)));
}

void MenuFlyouts::OpenBelow(QObject* menu, QQuickItem* anchor) {
    if (!menu || !anchor)
        return;
    KeysBefore::Remember(menu, anchor->window());
    QMetaObject::invokeMethod(menu, "openBelow", Q_ARG(QVariant, QVariant::fromValue(anchor)));
}

void MenuFlyouts::OpenAt(QObject* menu, QPointF position) {
    if (!menu)
        return;
    KeysBefore::Remember(menu, WindowOf(menu));
    QMetaObject::invokeMethod(menu, "openAt", Q_ARG(QVariant, position.x()), Q_ARG(QVariant, position.y()));
}

} // namespace shell

#include "MenuFlyouts.moc"
