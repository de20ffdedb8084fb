#pragma once
// Builds the QML menus of the desktop head (Stitchwork.Shell's DesktopMenu,
// DesktopMenuItem, DesktopMenuSeparator) from C++ and opens them. Menus
// belong to the window's content item, so they go with the window.
#include <QPointF>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QObject;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace shell {

class MenuFlyouts {
public:
    MenuFlyouts(QQmlEngine& engine, QQuickWindow& window);
    ~MenuFlyouts();

    // A new empty menu; a title makes it a sub-menu. Null when the QML cannot be built.
    QObject* NewMenu(const QString& title = {});
    // When chosen: before its menu closes, or once it has closed (the menu
    // bar's items, whose choice may open a dialog that holds its caller); what
    // onChosen throws goes to the crash reporter.
    enum class Choice { BeforeClosing, AfterClosing };
    QObject* NewItem(const QString& text, std::function<void()> onChosen, Choice when = Choice::BeforeClosing);
    QObject* NewSeparator();

    // Entries belong to the menu they are appended to.
    static void AppendItem(QObject* menu, QObject* item);
    static void AppendMenu(QObject* menu, QObject* subMenu);
    // Once it closes, the keys go back where they were when it opened.
    static void OpenBelow(QObject* menu, QQuickItem* anchor);
    // At a position in the window.
    static void OpenAt(QObject* menu, QPointF position);

private:
    QObject* Create(const char* type);

    QQmlEngine& m_engine;
    QQuickWindow& m_window;
    std::map<QString, std::unique_ptr<QQmlComponent>> m_components;
};

} // namespace shell
