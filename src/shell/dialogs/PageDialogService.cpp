#include "shell/dialogs/PageDialogService.h"

#include "core/CompletionSource.h"
#include "shell/dialogs/DialogHost.h"
#include "shell/dialogs/PageAlertModel.h"
#include "shell/navigation/ViewFactory.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>

namespace shell {
namespace {

Q_LOGGING_CATEGORY(lcPageDialogs, "stitchwork.dialogs")

int InputHints(Keyboard keyboard) {
    switch (keyboard) {
    case Keyboard::Numeric: return Qt::ImhFormattedNumbersOnly;
    case Keyboard::Email: return Qt::ImhEmailCharactersOnly;
    case Keyboard::Url: return Qt::ImhUrlCharactersOnly;
    case Keyboard::Telephone: return Qt::ImhDialableCharactersOnly;
    default: return Qt::ImhNone;
    }
}

std::unique_ptr<PageAlertModel> MakeAlert(const QString& title, const QString& message, const QString& acceptText,
                                          const QString& cancelText) {
    auto model = std::make_unique<PageAlertModel>();
    model->title = title;
    model->message = message;
    model->acceptText = acceptText;
    model->cancelText = cancelText;
    return model;
}

} // namespace

struct PageDialogService::Open {
    QPointer<DialogHost> host;
    std::unique_ptr<QObject> model;
    core::CompletionSource<Answer> done;
    // Where the keys were before the alert took them; they go back there after it.
    QPointer<QQuickItem> focusBefore;
    bool releaseLater = true;

    ~Open() {
        done.TryDismiss();
        QQuickItem* before = focusBefore;
        ReleaseView(host, std::move(model), releaseLater);
        if (before && before->isVisible() && before->window())
            before->forceActiveFocus(Qt::PopupFocusReason);
    }
};

PageDialogService::PageDialogService(ViewFactory& views, QQuickItem* layer) : m_views(views), m_layer(layer) {}

PageDialogService::~PageDialogService() {
    for (auto& open : m_open)
        open->releaseLater = false;
    DismissAll();
}

void PageDialogService::DismissAll() {
    while (!m_open.empty())
        m_open.pop_back();
}

QQuickItem* PageDialogService::TopView() const {
    return m_open.empty() || !m_open.back()->host ? nullptr : m_open.back()->host->view();
}

QCoro::Task<std::optional<PageDialogService::Answer>> PageDialogService::Show(std::unique_ptr<PageAlertModel> model) {
    if (!m_layer)
        co_return std::nullopt;
    auto open = std::make_unique<Open>();
    open->releaseLater = false;
    open->model = std::move(model);
    open->host = new DialogHost(m_layer);
    open->host->setSize(m_layer->size());
    QString error;
    QQuickItem* view = m_views.Create(QStringLiteral("Stitchwork.Shell"), QStringLiteral("PageAlert"),
                                      open->model.get(), open->host, &error);
    if (!view) {
        qCWarning(lcPageDialogs).noquote() << "Failed to show an alert:" << error;
        co_return std::nullopt;
    }
    view->setObjectName(QStringLiteral("PageAlert"));
    open->host->setView(view);
    // The alert takes the keys (a prompt's box, else the alert itself), so
    // Escape answers it and never reaches the page underneath.
    if (QQuickWindow* window = m_layer->window()) {
        QQuickItem* focused = window->activeFocusItem();
        if (focused && !open->host->isAncestorOf(focused))
            open->focusBefore = focused;
    }
    auto* input = view->findChild<QQuickItem*>(QStringLiteral("alertInput"));
    (static_cast<PageAlertModel*>(open->model.get())->isPrompt && input ? input : view)
        ->forceActiveFocus(Qt::PopupFocusReason);
    open->releaseLater = true;
    Open* raw = open.get();
    QObject::connect(static_cast<PageAlertModel*>(open->model.get()), &PageAlertModel::answered, open->model.get(),
                     [this, raw](int choice, const QString& text) {
                         auto it = std::find_if(m_open.begin(), m_open.end(),
                                                [raw](const auto& o) { return o.get() == raw; });
                         if (it == m_open.end())
                             return;
                         std::unique_ptr<Open> closing = std::move(*it);
                         m_open.erase(it);
                         closing->done.TrySetResult({choice, text});
                     });
    m_open.push_back(std::move(open));
    auto answer = co_await raw->done.Wait();
    co_return answer;
}

QCoro::Task<> PageDialogService::DisplayAlertAsync(QString title, QString message, QString cancelButton) {
    const auto answer = co_await Show(MakeAlert(title, message, {}, cancelButton));
    Q_UNUSED(answer);
}

QCoro::Task<bool> PageDialogService::DisplayAlertAsync(QString title, QString message, QString acceptButton,
                                                       QString cancelButton) {
    const auto answer = co_await Show(MakeAlert(title, message, acceptButton, cancelButton));
    co_return answer && answer->first == PageAlertModel::Accept;
}

QCoro::Task<QString> PageDialogService::DisplayActionSheetAsync(QString title, QString cancelButton,
                                                                QString destroyButton, QStringList otherButtons) {
    auto model = MakeAlert(title, {}, {}, cancelButton);
    model->destroyText = destroyButton;
    model->buttons = otherButtons;
    const auto answer = co_await Show(std::move(model));
    if (!answer)
        co_return cancelButton;
    co_return answer->second;
}

QCoro::Task<std::optional<QString>> PageDialogService::DisplayPromptAsync(QString title, QString message,
                                                                          QString accept, QString cancel,
                                                                          QString placeholder, int maxLength,
                                                                          Keyboard keyboard, QString initialValue) {
    auto model = MakeAlert(title, message, accept, cancel);
    model->isPrompt = true;
    model->placeholder = placeholder;
    model->maxLength = maxLength < 0 ? 32767 : maxLength;
    model->inputHints = InputHints(keyboard);
    model->initialValue = initialValue;
    const auto answer = co_await Show(std::move(model));
    if (!answer || answer->first != PageAlertModel::Accept)
        co_return std::nullopt;
    co_return answer->second;
}

} // namespace shell
