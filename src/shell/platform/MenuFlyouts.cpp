#include "shell/platform/MenuFlyouts.h"

#include "shell/platform/GuardedCall.h"

#include <QLoggingCategory>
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
    if (menu && anchor)
        QMetaObject::invokeMethod(menu, "openBelow", Q_ARG(QVariant, QVariant::fromValue(anchor)));
}

void MenuFlyouts::OpenAt(QObject* menu, QPointF position) {
    if (menu)
        QMetaObject::invokeMethod(menu, "openAt", Q_ARG(QVariant, position.x()), Q_ARG(QVariant, position.y()));
}

} // namespace shell

#include "MenuFlyouts.moc"
