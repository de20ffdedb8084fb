#pragma once
// A recording stand-in for the editor page and its view model: the members
// the desktop head calls, with states a test sets, and the editor page's rule
// that a menu event within 200 ms of the last accepted one is ignored.
#include "cutter/machines/ICraftingMachinesService.h"
#include "shell/IMenuService.h"
#include "shell/menu/ICraftingMachineCanvasPage.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace testpages {

class EditorStandIn : public QObject,
                      public shell::ICraftingMachineCanvasPageViewModel,
                      public shell::ICraftingMachineCanvasPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tests")
public:
    EditorStandIn(std::shared_ptr<shell::IMenuService> menus,
                  std::shared_ptr<cutter::ICraftingMachinesService> machines)
        : m_menus(std::move(menus)), m_machines(std::move(machines)) {}

    // What the document and the selection are like.
    int elements = 0;
    bool rulerVisible = true, gridVisible = true, selection = false, undo = false, redo = false;
    bool group = false, ungroup = false, attach = false, detach = false, paste = false;
    bool canAlign = false, canWeld = false, makeHoles = false, breakOutHoles = false, startEnabled = true;
    // Carrying an event out throws.
    bool fails = false;

    // Every call of the page, and what the view model carried out.
    struct PageCall {
        QString pageName;
        int keyCode;
        QString chosenItem;
    };
    std::vector<PageCall> pageCalls;
    std::vector<shell::AppMenuItem> actions;
    // Run as each call arrives, before it is recorded.
    std::function<void()> onCall;

    // The page's top-bar labels, as the editor page builds and opens its menus.
    Q_INVOKABLE void initializeMenus();
    Q_INVOKABLE void display(const QString& menu, QQuickItem* label);

    EnabledStates FileMenuEnabledActions() override;
    EnabledStates EditMenuEnabledActions() override;
    EnabledStates ObjectMenuEnabledActions() override;
    EnabledStates OutputMenuEnabledActions() override;
    bool IsRulerVisible() const override { return rulerVisible; }
    bool IsGridVisible() const override { return gridVisible; }
    bool HasSelection() const override { return selection; }
    bool UndoIsAvailable() const override { return undo; }
    bool RedoIsAvailable() const override { return redo; }
    bool CanPaste() const override { return paste; }
    void HandleMenuItemEvents(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                              const QString& strokeKey) override;

    void HandleMenuItemEvent(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                             const QString& strokeKey) override;

private:
    std::shared_ptr<shell::IMenuService> m_menus;
    std::shared_ptr<cutter::ICraftingMachinesService> m_machines;
    std::optional<QElapsedTimer> m_lastAccepted;
};

} // namespace testpages
