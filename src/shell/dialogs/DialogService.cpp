#include "shell/dialogs/DialogService.h"

#include "core/CompletionSource.h"
#include "shell/dialogs/DialogHost.h"
#include "shell/dialogs/IDialogAware.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/ViewFactory.h"
#include "shell/ui/VisualTreeHelper.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>

namespace shell {
namespace {

Q_LOGGING_CATEGORY(lcDialogs, "stitchwork.dialogs")

// A view may say whether a tap on the mask closes it (default: it does).
bool ClosesOnBackdropTap(const QQuickItem* view) {
    const QVariant value = view ? view->property("closeOnBackdropTap") : QVariant();
    return !value.isValid() || value.toBool();
}

} // namespace

struct DialogService::Open {
    QString name;
    QPointer<DialogHost> host;
    std::unique_ptr<QObject> viewModel;
    core::CompletionSource<std::pair<NavigationParameters, bool>> done;
    std::weak_ptr<DialogCloser> closer;
    // Where the keys were when it opened: they go back there when it closes.
    QPointer<QQuickItem> focusBefore;
    bool releaseLater = true;

    ~Open() {
        if (auto caller = closer.lock())
            caller->Bind(nullptr);
        // Ends a wait still open before anything it may look at goes.
        done.TryDismiss();
        if (auto* aware = dynamic_cast<IDialogAware*>(viewModel.get()))
            aware->RequestClose = [](const NavigationParameters&) {};
        ReleaseView(host, std::move(viewModel), releaseLater);
    }
};

DialogService::DialogService(ServiceRegistry& registry, const NavigationTable& table, ViewFactory& views,
                             QQuickItem* layer)
    : m_registry(registry), m_table(table), m_views(views), m_layer(layer) {}

DialogService::~DialogService() {
    for (auto& dialog : m_open)
        dialog->releaseLater = false;
    DismissAll();
}

QCoro::Task<DialogResult> DialogService::ShowDialogAsync(QString name, NavigationParameters parameters,
                                                        std::shared_ptr<DialogCloser> closer) {
    const NavigationTable::Row* row = m_table.findDialog(name);
    const QString failed = QStringLiteral("Failed to load Dialog %1").arg(name);
    if (!row || !m_layer) {
        qCWarning(lcDialogs).noquote() << failed;
        co_return DialogResult{{}, failed, false};
    }
    auto dialog = std::make_unique<Open>();
    dialog->name = name;
    dialog->focusBefore = m_layer->window() ? m_layer->window()->activeFocusItem() : nullptr;
    dialog->releaseLater = false;
    QString error;
    try {
        if (row->makeViewModel)
            dialog->viewModel = row->makeViewModel(m_registry);
    } catch (const std::exception& failure) {
        error = QString::fromStdString(failure.what());
    }
    dialog->host = new DialogHost(m_layer);
    dialog->host->setSize(m_layer->size());
    QQuickItem* view =
        error.isEmpty() ? m_views.Create(row->module, row->type, dialog->viewModel.get(), dialog->host, &error) : nullptr;
    if (!view) {
        qCWarning(lcDialogs).noquote() << failed << error;
        co_return DialogResult{{}, failed, false};
    }
    view->setObjectName(name);
    dialog->host->setView(view);
    QObject::connect(m_layer, &QQuickItem::widthChanged, dialog->host, [host = dialog->host, layer = m_layer] {
        host->setWidth(layer->width());
    });
    QObject::connect(m_layer, &QQuickItem::heightChanged, dialog->host, [host = dialog->host, layer = m_layer] {
        host->setHeight(layer->height());
    });
    dialog->releaseLater = true;

    Open* raw = dialog.get();
    auto* aware = dynamic_cast<IDialogAware*>(raw->viewModel.get());
    QObject::connect(raw->host, &DialogHost::backdropTapped, raw->host, [this, raw, aware] {
        if (ClosesOnBackdropTap(raw->host ? raw->host->view() : nullptr) && (!aware || aware->CanCloseDialog()))
            Close(raw, {}, true);
    });
    if (aware) {
        aware->RequestClose = [this, raw, aware](const NavigationParameters& result) {
            if (aware->CanCloseDialog())
                Close(raw, result, false);
        };
    }
    if (closer) {
        raw->closer = closer;
        closer->Bind([this, raw] { Close(raw, {}, true); });
    }
    m_open.push_back(std::move(dialog));
    if (aware)
        aware->OnDialogOpened(parameters);

    const auto outcome = co_await raw->done.Wait();
    if (!outcome)
        co_return DialogResult{{}, {}, true};
    co_return DialogResult{outcome->first, {}, outcome->second};
}

void DialogService::Close(Open* dialog, const NavigationParameters& parameters, bool dismissed) {
    auto it = std::find_if(m_open.begin(), m_open.end(), [dialog](const auto& open) { return open.get() == dialog; });
    if (it == m_open.end())
        return;
    std::unique_ptr<Open> closing = std::move(*it);
    m_open.erase(it);
    if (auto* aware = dynamic_cast<IDialogAware*>(closing->viewModel.get()))
        aware->OnDialogClosed();
    RestoreFocus(*closing);
    closing->done.TrySetResult({parameters, dismissed});
}

void DialogService::RestoreFocus(const Open& dialog) {
    QQuickItem* before = dialog.focusBefore;
    if (!dialog.host || !before || !dialog.host->isAncestorOf(before))
        VisualTreeHelper::GiveKeysBack(before);
}

void DialogService::DismissAll() {
    while (!m_open.empty()) {
        std::unique_ptr<Open> closing = std::move(m_open.back());
        m_open.pop_back();
        if (auto* aware = dynamic_cast<IDialogAware*>(closing->viewModel.get()))
            aware->OnDialogClosed();
    }
}

QStringList DialogService::OpenDialogs() const {
    QStringList names;
    for (const auto& dialog : m_open)
        names.append(dialog->name);
    return names;
}

QQuickItem* DialogService::TopView() const {
    return m_open.empty() || !m_open.back()->host ? nullptr : m_open.back()->host->view();
}

QObject* DialogService::TopViewModel() const { return m_open.empty() ? nullptr : m_open.back()->viewModel.get(); }

} // namespace shell
