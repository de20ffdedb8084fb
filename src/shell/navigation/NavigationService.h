#pragma once
// Navigation over four layers of one window: main pages (alone, or a stack in
// the navigation container), modal pages over them, popups (on their own
// translucent backdrop) over both, and dialogs over all.
#include "shell/navigation/INavigationService.h"
#include "shell/navigation/IRegionManager.h"
#include "shell/navigation/NavigationTable.h"

#include <QPointer>

#include <memory>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace shell {

class FillItem;
class ServiceRegistry;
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
    // The current page: the top of the main stack (modal pages and popups aside).
    QQuickItem* CurrentPage() const;
    QString CurrentPageName() const;
    bool InNavigationContainer() const { return m_inContainer; }

private:
    struct Entry;
    using Stack = std::vector<std::unique_ptr<Entry>>;

    NavigationResult Navigate(const QString& name, const NavigationParameters& parameters,
                              std::optional<bool> useModalNavigation);
    NavigationResult GoBack(const NavigationParameters& parameters);
    NavigationResult PopAllPopups();
    std::unique_ptr<Entry> Build(const NavigationTable::Row& row, const NavigationParameters& parameters,
                                 QQuickItem* layer, QString* error, bool* refused = nullptr);
    Stack& StackOf(Layer layer);
    const Stack& StackOf(Layer layer) const;
    Entry* Top() const;
    void Place(Layer layer, std::unique_ptr<Entry> entry);
    void ShowTopsOnly();

    ServiceRegistry& m_registry;
    const NavigationTable& m_table;
    ViewFactory& m_views;
    QQuickWindow* m_window = nullptr;
    QPointer<FillItem> m_host;
    FillItem* m_layers[4] = {};
    Stack m_main, m_modal, m_popups;
    bool m_inContainer = false;
};

} // namespace shell
