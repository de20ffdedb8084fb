#include "shell/navigation/NavigationService.h"

#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/FillItem.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/navigation/RegionHost.h"
#include "shell/navigation/ViewFactory.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

namespace shell {
namespace {

Q_LOGGING_CATEGORY(lcNavigation, "stitchwork.navigation")

QString FailedToLoad(const QString& name) { return QStringLiteral("Failed to load Page %1").arg(name); }
NavigationResult Cancelled() { return NavigationResult::Failed(QStringLiteral("The window closed")); }

NavigationResult Report(NavigationResult result) {
    if (!result.Success)
        qCWarning(lcNavigation).noquote() << result.Exception;
    return result;
}

void CallNavigatedTo(QObject* viewModel, const NavigationParameters& parameters) {
    if (auto* aware = dynamic_cast<INavigationAware*>(viewModel))
        aware->OnNavigatedTo(parameters);
}

void CallNavigatedFrom(QObject* viewModel, const NavigationParameters& parameters) {
    if (auto* aware = dynamic_cast<INavigationAware*>(viewModel))
        aware->OnNavigatedFrom(parameters);
}

// Where the window's keys go once it has the keyboard: its focus scopes followed down.
const QQuickItem* FocusChainEnd(QQuickItem* scope) {
    while (scope && scope->isFocusScope() && scope->scopedFocusItem())
        scope = scope->scopedFocusItem();
    return scope;
}

} // namespace

struct NavigationService::Entry {
    QString name;
    QPointer<QQuickItem> item;
    std::unique_ptr<QObject> viewModel;
    // Entries left during an event are released after it: the caller may be
    // a handler inside the view. Items always go before their view models.
    bool releaseLater = true;
    // Releases it over several turns (see Release) when set.
    NavigationService* releaser = nullptr;
    // A popup opened from an open dialog (help from inside it) shows above the dialogs.
    bool overDialogs = false;

    ~Entry() {
        if (releaseLater && releaser)
            releaser->Release(item, std::move(viewModel));
        else
            ReleaseView(item, std::move(viewModel), releaseLater);
    }
};

// A view that left, taken apart a piece a turn: its parts built on their own
// turns, then the rest of it, then its view model.
struct NavigationService::Teardown {
    QPointer<QQuickItem> view;
    std::vector<QPointer<QObject>> parts;
    std::unique_ptr<QObject> viewModel;
};

// A navigation waiting for its turn or for its views.
struct NavigationService::Suspension {
    std::coroutine_handle<> handle;
    bool cancelled = false;
};

struct NavigationService::Resumption {
    std::shared_ptr<Suspension> suspension; // none: go on at once
    bool await_ready() const noexcept { return !suspension; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { suspension->handle = handle; }
    bool await_resume() const noexcept { return !suspension || !suspension->cancelled; }
};

NavigationService::NavigationService(ServiceRegistry& registry, const NavigationTable& table, ViewFactory& views,
                                     QQuickItem* root)
    : m_registry(registry), m_table(table), m_views(views) {
    m_host = new FillItem(root);
    m_host->setObjectName(QStringLiteral("navigationLayers"));
    m_host->setSize(root->size());
    QObject::connect(root, &QQuickItem::widthChanged, m_host, [this, root] { m_host->setWidth(root->width()); });
    QObject::connect(root, &QQuickItem::heightChanged, m_host, [this, root] { m_host->setHeight(root->height()); });
    static const char* names[] = {"mainLayer", "modalLayer", "popupLayer", "dialogLayer"};
    for (int i = 0; i < 4; ++i) {
        m_layers[i] = new FillItem(m_host);
        m_layers[i]->setObjectName(QString::fromLatin1(names[i]));
        m_layers[i]->setZ(i);
    }
}

NavigationService::~NavigationService() {
    // Waiting navigations end, failed, while the pages their callers belong to are still here.
    m_closing = true;
    FinishReleases();
    m_waiting.clear();
    const auto suspended = std::move(m_suspended);
    for (const auto& suspension : suspended) {
        suspension->cancelled = true;
        if (auto handle = std::exchange(suspension->handle, {}))
            handle.resume();
    }
    for (Stack* stack : {&m_popups, &m_modal, &m_main}) {
        while (!stack->empty()) {
            stack->back()->releaseLater = false;
            stack->pop_back();
        }
    }
    delete m_host.data();
}

QQuickItem* NavigationService::LayerItem(Layer layer) const { return m_layers[static_cast<int>(layer)]; }

NavigationService::Stack& NavigationService::StackOf(Layer layer) {
    return layer == Layer::Popup ? m_popups : layer == Layer::Modal ? m_modal : m_main;
}

const NavigationService::Stack& NavigationService::StackOf(Layer layer) const {
    return layer == Layer::Popup ? m_popups : layer == Layer::Modal ? m_modal : m_main;
}

QStringList NavigationService::Names(Layer layer) const {
    QStringList names;
    if (layer == Layer::Dialog)
        return names;
    for (const auto& entry : StackOf(layer))
        names.append(entry->name);
    return names;
}

NavigationService::Entry* NavigationService::Top() const {
    for (const Stack* stack : {&m_popups, &m_modal, &m_main}) {
        if (!stack->empty())
            return stack->back().get();
    }
    return nullptr;
}

QObject* NavigationService::FindViewModel(const std::function<bool(QObject*)>& wanted) const {
    for (const Stack* stack : {&m_popups, &m_modal, &m_main}) {
        for (auto entry = stack->rbegin(); entry != stack->rend(); ++entry) {
            if (QObject* viewModel = (*entry)->viewModel.get(); viewModel && wanted(viewModel))
                return viewModel;
        }
    }
    return nullptr;
}

QQuickItem* NavigationService::TopItem() const { return Top() ? Top()->item.data() : nullptr; }
QObject* NavigationService::TopViewModel() const { return Top() ? Top()->viewModel.get() : nullptr; }
QString NavigationService::TopName() const { return Top() ? Top()->name : QString(); }
QQuickItem* NavigationService::CurrentPage() const { return m_main.empty() ? nullptr : m_main.back()->item.data(); }
QString NavigationService::CurrentPageName() const { return m_main.empty() ? QString() : m_main.back()->name; }
NavigationService::Entry* NavigationService::Shown() const {
    for (const Stack* stack : {&m_modal, &m_main}) {
        if (!stack->empty())
            return stack->back().get();
    }
    return nullptr;
}
QQuickItem* NavigationService::ShownPage() const { return Shown() ? Shown()->item.data() : nullptr; }
QString NavigationService::ShownPageName() const { return Shown() ? Shown()->name : QString(); }

void NavigationService::Release(QQuickItem* view, std::unique_ptr<QObject> viewModel) {
    Teardown teardown;
    teardown.view = view;
    teardown.viewModel = std::move(viewModel);
    if (view) {
        // Out of the window at once: nothing may find or draw it any more.
        view->setVisible(false);
        view->setParentItem(nullptr);
        for (QObject* child : view->findChildren<QObject*>()) {
            if (child->inherits("QQuickLoader") && child->property("asynchronous").toBool() &&
                child->property("active").toBool())
                teardown.parts.emplace_back(child);
        }
    }
    m_teardowns.push_back(std::move(teardown));
    TearDownLater();
}

void NavigationService::FinishReleases() {
    std::vector<Teardown> teardowns = std::move(m_teardowns);
    for (Teardown& teardown : teardowns)
        delete teardown.view.data();
    teardowns.clear();
}

void NavigationService::TearDownLater() {
    if (std::exchange(m_tearingDown, true))
        return;
    QTimer::singleShot(0, &m_resumer, [this] {
        m_tearingDown = false;
        if (m_teardowns.empty())
            return;
        Teardown& teardown = m_teardowns.front();
        if (!teardown.parts.empty()) {
            const QPointer<QObject> part = teardown.parts.back();
            teardown.parts.pop_back();
            if (part)
                part->setProperty("active", false);
        } else if (teardown.view) {
            delete teardown.view.data();
        } else {
            const std::unique_ptr<QObject> viewModel = std::move(teardown.viewModel);
            m_teardowns.erase(m_teardowns.begin());
        }
        if (!m_teardowns.empty())
            TearDownLater();
    });
}

NavigationService::Resumption NavigationService::Suspend(std::shared_ptr<Suspension> suspension) {
    m_suspended.push_back(suspension);
    return Resumption{std::move(suspension)};
}

void NavigationService::ResumeLater(const std::shared_ptr<Suspension>& suspension) {
    QTimer::singleShot(0, &m_resumer, [this, weak = std::weak_ptr<Suspension>(suspension)] {
        const std::shared_ptr<Suspension> suspension = weak.lock();
        if (!suspension)
            return;
        std::erase(m_suspended, suspension);
        if (auto handle = std::exchange(suspension->handle, {}))
            handle.resume();
    });
}

NavigationService::Resumption NavigationService::WaitForTurn() {
    if (!m_navigating) {
        m_navigating = true;
        return {};
    }
    auto suspension = std::make_shared<Suspension>();
    m_waiting.push_back(suspension);
    return Suspend(std::move(suspension));
}

void NavigationService::EndTurn() {
    if (m_waiting.empty()) {
        m_navigating = false;
        return;
    }
    // The turn passes straight to the next in line.
    const std::shared_ptr<Suspension> next = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    ResumeLater(next);
}

QCoro::Task<NavigationResult> NavigationService::NavigateAsync(QString name, NavigationParameters parameters,
                                                               std::optional<bool> useModalNavigation, bool) {
    if (m_closing)
        co_return Cancelled();
    if (!co_await WaitForTurn())
        co_return Cancelled();
    auto navigating = Navigate(std::move(name), std::move(parameters), useModalNavigation);
    const std::optional<NavigationResult> result = co_await std::move(navigating);
    if (!result)
        co_return Cancelled();
    EndTurn();
    co_return Report(*result);
}

QCoro::Task<NavigationResult> NavigationService::InTurn(std::function<NavigationResult()> step) {
    if (m_closing)
        co_return Cancelled();
    if (!co_await WaitForTurn())
        co_return Cancelled();
    const NavigationResult result = step();
    EndTurn();
    co_return Report(result);
}

QCoro::Task<NavigationResult> NavigationService::GoBackAsync(NavigationParameters parameters) {
    return InTurn([this, parameters = std::move(parameters)] { return GoBack(parameters); });
}

std::unique_ptr<NavigationService::Entry> NavigationService::Build(const NavigationTable::Row& row,
                                                                   const NavigationParameters& parameters,
                                                                   QQuickItem* layer, QString* error,
                                                                   bool* refused, std::unique_ptr<ViewBuild>* build) {
    auto entry = std::make_unique<Entry>();
    entry->name = row.name;
    entry->releaseLater = false;
    try {
        if (row.makeViewModel)
            entry->viewModel = row.makeViewModel(m_registry);
    } catch (const std::exception& failure) {
        *error = QString::fromStdString(failure.what());
        return nullptr;
    }
    // A view model refuses its parameters by throwing; the navigation then fails with its reason.
    try {
        if (auto* initialize = dynamic_cast<IInitialize*>(entry->viewModel.get()))
            initialize->Initialize(parameters);
    } catch (const std::exception& refusal) {
        *error = QString::fromStdString(refusal.what());
        if (refused)
            *refused = true;
        return nullptr;
    }
    if (build) {
        *build = m_views.Begin(row.module, row.type, entry->viewModel.get(), layer, error);
        return *build ? std::move(entry) : nullptr;
    }
    entry->item = m_views.Create(row.module, row.type, entry->viewModel.get(), layer, error);
    if (!entry->item)
        return nullptr;
    entry->item->setObjectName(row.name);
    entry->item->setVisible(false);
    entry->releaseLater = true;
    return entry;
}

QCoro::Task<std::optional<NavigationResult>> NavigationService::Navigate(QString name,
                                                                         NavigationParameters parameters,
                                                                         std::optional<bool> useModalNavigation) {
    const bool absolute = name.startsWith(QLatin1Char('/'));
    const QStringList segments = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        co_return NavigationResult::Failed(FailedToLoad(name));
    // The dialogs shown when the navigation was asked for (not those its own
    // view models open while they are built): a popup goes above them.
    std::vector<QPointer<QQuickItem>> dialogsBefore;
    for (QQuickItem* dialog : LayerItem(Layer::Dialog)->childItems())
        dialogsBefore.emplace_back(dialog);

    // Every segment is built before anything shown changes: a failure leaves the window as it was.
    struct Built {
        Layer layer;
        QString segment;
        std::unique_ptr<Entry> entry;
        std::unique_ptr<ViewBuild> view; // goes before the entry's view model
    };
    bool inContainer = absolute ? false : m_inContainer;
    std::vector<Built> built;
    for (const QString& segment : segments) {
        const NavigationTable::Row* row = m_table.findPage(segment);
        if (!row)
            co_return NavigationResult::Failed(FailedToLoad(segment));
        if (row->module.isEmpty()) {
            inContainer = true;
            continue;
        }
        Layer layer = Layer::Main;
        if (row->kind == NavigationTable::Kind::Popup) {
            layer = Layer::Popup;
        } else if (!absolute) {
            const bool mainHasRoom = (m_main.empty() && built.empty()) || inContainer;
            const bool modal = useModalNavigation.value_or(!m_modal.empty() || !mainHasRoom);
            layer = modal ? Layer::Modal : Layer::Main;
        }
        QString error;
        bool refused = false;
        std::unique_ptr<ViewBuild> view;
        std::unique_ptr<Entry> entry = Build(*row, parameters, LayerItem(layer), &error, &refused, &view);
        if (!entry) {
            if (refused)
                co_return NavigationResult::Failed(error);
            if (!error.isEmpty())
                qCWarning(lcNavigation).noquote() << segment << error;
            co_return NavigationResult::Failed(FailedToLoad(segment));
        }
        // One view after another, so the views of a stack come in its order.
        if (!view->Finished()) {
            auto suspension = std::make_shared<Suspension>();
            view->Done = [this, suspension] { ResumeLater(suspension); };
            if (!co_await Suspend(suspension))
                co_return std::nullopt;
        }
        built.push_back(Built{layer, segment, std::move(entry), std::move(view)});
    }
    if (built.empty())
        co_return NavigationResult::Failed(FailedToLoad(name));

    for (Built& b : built) {
        b.entry->item = b.view->Take();
        if (!b.entry->item) {
            if (!b.view->Failure().isEmpty())
                qCWarning(lcNavigation).noquote() << b.segment << b.view->Failure();
            co_return NavigationResult::Failed(FailedToLoad(b.segment));
        }
        b.entry->item->setObjectName(b.entry->name);
        b.entry->releaseLater = true;
        b.entry->releaser = this;
        b.view.reset();
    }

    if (Entry* covered = Top())
        CallNavigatedFrom(covered->viewModel.get(), parameters);
    if (absolute) {
        m_popups.clear();
        m_modal.clear();
        m_main.clear();
    }
    m_inContainer = inContainer;
    std::vector<QObject*> arrived;
    const bool dialogsOpen = std::any_of(dialogsBefore.begin(), dialogsBefore.end(),
                                         [](const QPointer<QQuickItem>& d) { return d && d->isVisible(); });
    for (Built& b : built) {
        arrived.push_back(b.entry->viewModel.get());
        b.entry->overDialogs = b.layer == Layer::Popup && dialogsOpen;
        StackOf(b.layer).push_back(std::move(b.entry));
    }
    ShowTopsOnly();
    for (QObject* viewModel : arrived)
        CallNavigatedTo(viewModel, parameters);
    co_return NavigationResult::Ok();
}

NavigationResult NavigationService::GoBack(const NavigationParameters& parameters) {
    Stack* stack = !m_popups.empty() ? &m_popups : !m_modal.empty() ? &m_modal : m_main.size() > 1 ? &m_main : nullptr;
    if (!stack)
        return NavigationResult::Failed(QStringLiteral("Nothing to go back to"));
    std::unique_ptr<Entry> left = std::move(stack->back());
    stack->pop_back();
    CallNavigatedFrom(left->viewModel.get(), parameters);
    left.reset();
    ShowTopsOnly();
    if (Entry* revealed = Top())
        CallNavigatedTo(revealed->viewModel.get(), parameters);
    return NavigationResult::Ok();
}

QCoro::Task<NavigationResult> NavigationService::PopAllPopupsAsync() {
    return InTurn([this] { return PopAllPopups(); });
}

NavigationResult NavigationService::PopAllPopups() {
    if (m_popups.empty())
        return NavigationResult::Failed(QStringLiteral("No popup to close"));
    while (!m_popups.empty()) {
        std::unique_ptr<Entry> left = std::move(m_popups.back());
        m_popups.pop_back();
        CallNavigatedFrom(left->viewModel.get(), {});
    }
    ShowTopsOnly();
    if (Entry* revealed = Top())
        CallNavigatedTo(revealed->viewModel.get(), {});
    return NavigationResult::Ok();
}

void NavigationService::ShowTopsOnly() {
    // Pages are opaque: only the top of the main and modal stacks is shown;
    // popups stack on their translucent backdrops.
    for (const Stack* stack : {&m_main, &m_modal}) {
        for (size_t i = 0; i < stack->size(); ++i) {
            if ((*stack)[i]->item)
                (*stack)[i]->item->setVisible(i + 1 == stack->size());
        }
    }
    bool overDialogs = false;
    for (const auto& entry : m_popups) {
        if (entry->item)
            entry->item->setVisible(true);
        overDialogs = overDialogs || entry->overDialogs;
    }
    LayerItem(Layer::Popup)->setZ(overDialogs ? LayerItem(Layer::Dialog)->z() + 1 : int(Layer::Popup));
    // The keyboard leaves a page that no longer shows: a button pressed on the
    // way there (the home page's Open in Canvas) would keep the keys from the
    // page on top, and would still take Space. The window's focus chain, not
    // its active focus item alone: hiding an item may drop the active focus to
    // the window while the chain still leads into the hidden page, and the
    // chain takes it back later (when the window has the keyboard again).
    QQuickItem* top = TopItem();
    if (const QQuickItem* focused = top && top->window() ? FocusChainEnd(top->window()->contentItem()) : nullptr;
        focused && !focused->isVisible())
        top->forceActiveFocus(Qt::OtherFocusReason);
}

NavigationResult NavigationService::RequestNavigate(const QString& regionName, const QString& viewName,
                                                    const NavigationParameters& parameters) {
    RegionHost* host = RegionHost::Find(m_host ? m_host->window() : nullptr, regionName);
    if (!host)
        return Report(NavigationResult::Failed(QStringLiteral("No region named %1").arg(regionName)));
    const NavigationTable::Row* row = m_table.findRegionView(viewName);
    if (!row)
        return Report(NavigationResult::Failed(FailedToLoad(viewName)));
    QString error;
    auto entry = Build(*row, parameters, host, &error);
    if (!entry) {
        if (!error.isEmpty())
            qCWarning(lcNavigation).noquote() << viewName << error;
        return Report(NavigationResult::Failed(FailedToLoad(viewName)));
    }
    CallNavigatedFrom(host->viewModel(), parameters);
    QObject* viewModel = entry->viewModel.get();
    QQuickItem* item = entry->item.data();
    item->setVisible(true);
    host->Show(viewName, item, std::move(entry->viewModel));
    entry->item = nullptr;
    CallNavigatedTo(viewModel, parameters);
    return NavigationResult::Ok();
}

bool NavigationService::Remove(const QString& regionName) {
    RegionHost* host = RegionHost::Find(m_host ? m_host->window() : nullptr, regionName);
    if (!host || !host->view())
        return false;
    host->Clear();
    return true;
}

} // namespace shell
