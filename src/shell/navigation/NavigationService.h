#pragma once
// Navigation over four layers of one window: main pages (alone, or a stack in
// the navigation container), modal pages over them, popups (on their own
// translucent backdrop) over both, and dialogs over all. Navigations run one
// after another; a page is built over several turns of the event loop while
// the one it replaces stays shown.
#include "shell/navigation/INavigationService.h"
#include "shell/navigation/IRegionManager.h"
#include "shell/navigation/NavigationTable.h"

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace shell {

class FillItem;
class ServiceRegistry;
class ViewBuild;
class ViewFactory;

class NavigationService final : public INavigationService, public IRegionManager {
public:
    enum class Layer { Main, Modal, Popup, Dialog };

    // The layers are made over root (normally the window's content item).
    NavigationService(ServiceRegistry& registry, const NavigationTable& table, ViewFactory& views, QQuickItem* root);
    ~NavigationService() override;

    QCoro::Task<NavigationResult> NavigateAsync(QString name, NavigationParameters parameters = {},
                                                std::optional<bool> useModalNavigation = std::nullopt,
                                                bool animated = true) override;
    QCoro::Task<NavigationResult> GoBackAsync(NavigationParameters parameters = {}) override;
    QCoro::Task<NavigationResult> PopAllPopupsAsync() override;

    NavigationResult RequestNavigate(const QString& regionName, const QString& viewName,
                                     const NavigationParameters& parameters = {}) override;
    bool Remove(const QString& regionName) override;

    // What is shown, for the window and for tests.
    QQuickItem* LayerItem(Layer layer) const;
    QStringList Names(Layer layer) const;
    // The top entry of the window (popup, else modal, else main page).
    QQuickItem* TopItem() const;
    QObject* TopViewModel() const;
    QString TopName() const;
    // The topmost view model of any layer that is wanted, or none.
    QObject* FindViewModel(const std::function<bool(QObject*)>& wanted) const;
    // The current page: the top of the main stack (modal pages and popups aside).
    QQuickItem* CurrentPage() const;
    QString CurrentPageName() const;
    // The page the window shows: the top modal page, else the current page
    // (popups, over it on their backdrops, aside). A page opened from a lone
    // main page, outside the navigation container, is a modal page.
    QQuickItem* ShownPage() const;
    QString ShownPageName() const;
    bool InNavigationContainer() const { return m_inContainer; }
    // Whether a navigation is under way or waiting for its turn.
    bool Busy() const { return m_navigating; }
    // Frees at once what is still being taken apart (tests, as they send deferred deletes).
    void FinishReleases();

private:
    struct Entry;
    using Stack = std::vector<std::unique_ptr<Entry>>;

    struct Suspension;
    struct Resumption;
    struct Teardown;

    // Nothing when the service went away meanwhile.
    QCoro::Task<std::optional<NavigationResult>> Navigate(QString name, NavigationParameters parameters,
                                                          std::optional<bool> useModalNavigation);
    NavigationResult GoBack(const NavigationParameters& parameters);
    NavigationResult PopAllPopups();
    // The view model, initialized with the parameters; the view is built
    // synchronously when build is null, else begun into *build.
    std::unique_ptr<Entry> Build(const NavigationTable::Row& row, const NavigationParameters& parameters,
                                 QQuickItem* layer, QString* error, bool* refused = nullptr,
                                 std::unique_ptr<ViewBuild>* build = nullptr);
    // Awaited: false when the service went away meanwhile (then nothing of it may be touched).
    Resumption Suspend(std::shared_ptr<Suspension> suspension);
    void ResumeLater(const std::shared_ptr<Suspension>& suspension);
    Resumption WaitForTurn();
    // A step of the stacks made in its turn.
    QCoro::Task<NavigationResult> InTurn(std::function<NavigationResult()> step);
    // A page or popup that left is hidden at once and freed over the next
    // turns, so a big one never holds the window.
    void Release(QQuickItem* view, std::unique_ptr<QObject> viewModel);
    void TearDownLater();
    void EndTurn();
    Stack& StackOf(Layer layer);
    const Stack& StackOf(Layer layer) const;
    Entry* Top() const;
    // The top modal page, else the top of the main stack.
    Entry* Shown() const;
    void ShowTopsOnly();

    ServiceRegistry& m_registry;
    const NavigationTable& m_table;
    ViewFactory& m_views;
    QQuickWindow* m_window = nullptr;
    QPointer<FillItem> m_host;
    FillItem* m_layers[4] = {};
    Stack m_main, m_modal, m_popups;
    bool m_inContainer = false;
    // One navigation at a time; the others wait their turn in order.
    bool m_navigating = false;
    bool m_closing = false;
    std::vector<std::shared_ptr<Suspension>> m_waiting;
    std::vector<std::shared_ptr<Suspension>> m_suspended;
    std::vector<Teardown> m_teardowns;
    bool m_tearingDown = false;
    QObject m_resumer;
};

} // namespace shell
