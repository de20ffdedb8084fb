// Leaving a send or a cut: Back returns to the insert-tools page (or closes
// the dialog before anything was sent), Cancel stops the cut and closes with
// the result, and the blade-error notice is shown once per error.
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"

#include "core/IPreferences.h"
#include "cutter/CutterConnectionExtensions.h"
#include "cutter/ICutterConnection.h"
#include "cutter/commands/KestrelCommand_CancelCutting_BD100_6.h"
#include "shell/II18n.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/events/BladeErrorEvent.h"
#include "shell/events/EventAggregator.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>

namespace editor {

using shell::LanguageKeys;

namespace {

// The monitoring pause held while a question is open; given back however the
// question ends (the count is process-wide and must never stay raised).
class PauseWhileAsking {
public:
    PauseWhileAsking() { SendToCutterPopupPageViewModel::IncrementCycleCutAndMonitorIsPaused(1); }
    ~PauseWhileAsking() { Release(); }
    PauseWhileAsking(const PauseWhileAsking&) = delete;
    PauseWhileAsking& operator=(const PauseWhileAsking&) = delete;
    void Release() {
        if (std::exchange(m_held, false)) SendToCutterPopupPageViewModel::IncrementCycleCutAndMonitorIsPaused(-1);
    }

private:
    bool m_held = true;
};

} // namespace

shell::Command* SendToCutterPopupPageViewModel::BackCommand() {
    return new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnBack()); }, {}, this);
}

shell::Command* SendToCutterPopupPageViewModel::CloseSendToCutterCommand() {
    return new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnCloseSendToCutter()); }, {},
                              this);
}

QCoro::Task<bool> SendToCutterPopupPageViewModel::DisplayBackButtonWarningQuestion() {
    return m_services.PageDialogs->DisplayAlertAsync(
        Text(LanguageKeys::common_dialog_title_warning),
        Text(LanguageKeys::crafting_machine_send_to_cutter_popup_display_process_not_complete_cancel_question),
        Text(LanguageKeys::common_btn_yes), Text(LanguageKeys::common_btn_no));
}

QCoro::Task<bool> SendToCutterPopupPageViewModel::DisplayProcessNotCompleteCancelQuestion() {
    return DisplayBackButtonWarningQuestion();
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnBack() {
    if (m_visiblePage != SendToCutterPage::SendToMachine && m_visiblePage != SendToCutterPage::ProcessingCut) {
        co_await CloseWithoutResult();
        co_return;
    }
    QPointer<SendToCutterPopupPageViewModel> self(this);
    // No cutter result may be handled behind the question.
    PauseWhileAsking pause;
    auto asking = DisplayBackButtonWarningQuestion();
    const bool yes = co_await std::move(asking);
    if (!self || !yes) co_return;
    if (const auto manager = Manager()) {
        manager->SetModeToStart();
        manager->SendCancelCommand();
    }
    pause.Release();
    CloseBladeErrorAlert();
    _isBladeErrorDialogAlreadyShown = false;
    CancelRunningPass();
}

QCoro::Task<> SendToCutterPopupPageViewModel::onBackWhenBladeError() {
    if (m_visiblePage != SendToCutterPage::SendToMachine && m_visiblePage != SendToCutterPage::ProcessingCut) {
        co_await CloseWithoutResult();
        co_return;
    }
    {
        PauseWhileAsking pause;
        if (const auto manager = Manager()) {
            manager->SetModeToStart();
            manager->SendCancelCommand();
        }
    }
    CancelRunningPass();
}

void SendToCutterPopupPageViewModel::CancelRunningPass() {
    SetVisiblePage(SendToCutterPage::InsertTools);
    OnEnterInsertToolsPage(true);
}

QCoro::Task<> SendToCutterPopupPageViewModel::CloseWithoutResult() {
    if (std::exchange(m_closing, true)) co_return;
    QPointer<SendToCutterPopupPageViewModel> self(this);
    co_await CloseCutAndMonitorManager();
    if (!self) co_return;
    co_await Navigation().GoBackAsync({});
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnCloseSendToCutter() {
    QPointer<SendToCutterPopupPageViewModel> self(this);
    const std::pair<bool, bool> completeAndPaused = IsCuttingComplete();
    // The cutter waits while the user decides.
    if (!completeAndPaused.second) CutterIssuePauseRequest();
    if (!completeAndPaused.first) {
        auto asking = DisplayProcessNotCompleteCancelQuestion();
        const bool yes = co_await std::move(asking);
        if (!self || !yes) co_return;
        const std::shared_ptr<cutter::ICutterConnection> connection = m_connection;
        if (!connection) co_return;
        // Kept out of any exchange the monitoring has running.
        auto cancelling = cutter::CutterConnectionExtensions::SendAlone(
            connection, cutter::detail::KestrelCommand_CancelCutting_BD100_6().FormCommand(), std::nullopt);
        const bool sent = co_await std::move(cancelling);
        // A cancel that did not reach the cutter keeps the dialog, so Cancel can be pressed again.
        if (!self || !sent) co_return;
    }
    _isBladeErrorDialogAlreadyShown = false;
    if (m_services.Preferences)
        m_services.Preferences->Set(QString::fromLatin1(IsStartCuttingAfterSendingKey), m_isStartCuttingAfterSending);
    co_await OnForceCancelAsync();
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnForceCancelAsync() { co_await OnCloseDialogWithResult(); }

QCoro::Task<> SendToCutterPopupPageViewModel::DisplayBladeErrorAlert(QObject*) {
    if (_isBladeErrorDialogShown || _isBladeErrorDialogAlreadyShown || !m_services.Dialogs) co_return;
    QPointer<SendToCutterPopupPageViewModel> self(this);
    _isBladeErrorDialogShown = true;
    auto showing = m_services.Dialogs->ShowDialogAsync(QStringLiteral("BladeErrorModal"));
    co_await std::move(showing);
    if (!self) co_return;
    _isBladeErrorDialogShown = false;
    _isBladeErrorDialogAlreadyShown = true;
}

void SendToCutterPopupPageViewModel::CloseBladeErrorAlert() {
    if (!_isBladeErrorDialogShown) return;
    if (m_services.Events) m_services.Events->GetEvent<shell::BladeErrorEvent>().Publish();
    _isBladeErrorDialogShown = false;
}

} // namespace editor
