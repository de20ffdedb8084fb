// Leaving the editor for the home page or ending the application, with the
// question whether to save the autosaved work first.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/UnsavedWork.h"

#include "cloud/files/EditorInsertMode.h"
#include "cloud/store/IRecentFilesService.h"
#include "core/IPreferences.h"
#include "editor/viewmodel/ConstraintKeys.h"
#include "editor/viewmodel/modals/CloseDocumentModalViewModel.h"
#include "shell/II18n.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/navigation/IRegionManager.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QTimer>

namespace editor {
namespace {

using Action = shell::SelectedActionForCloseProject;

const QString CloseDialog = QStringLiteral("CloseDocumentModal");
const QString MainRegion = QStringLiteral("CraftingMainRegion");
const QString HomePage = QStringLiteral("/NavigationPage/CraftingMachineHomePage");
const QString ProjectNameKey = QString::fromLatin1(ConstraintKeys::ProjectName);
const QString HomeHelpTopic = QStringLiteral("helpid_crafting_machine_canvas_home_button");

} // namespace

void CraftingMachineCanvasPageViewModel::HomeButtonClickCommand() {
    shell::FireAndForgetSafeAsync(OnHomeButtonClickCommand(false));
}

void CraftingMachineCanvasPageViewModel::OnHomeAction() {
    shell::FireAndForgetSafeAsync(OnHomeButtonClickCommand(true));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::Pause(int milliseconds) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(milliseconds);
    co_await qCoro(timer).waitForTimeout();
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnHomeButtonClickCommand(bool isUWPExitClicked) {
    if (m_isHelpModeActivated) {
        OnHelpSelectCommand(HomeHelpTopic);
        SetIsHelpModeActivated(false);
        co_return;
    }
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    cloud::EditorInsertMode::Clear();
    bool asked = false;
    auto asking = AskAboutUnsavedWork(*this, m_services.recentFiles, &asked);
    const Action status = co_await std::move(asking);
    if (!self)
        co_return;
    if (status != Action::None) {
        if (isUWPExitClicked) {
            // Everything is written: the application's loop ends normally.
            FlushAutoSave();
            QCoreApplication::quit();
        } else {
            auto leaving = GoBackToHome(asked);
            co_await std::move(leaving);
        }
    }
    if (self)
        SetIsHelpModeActivated(false);
}

QCoro::Task<Action> AskAboutUnsavedWork(CraftingMachineCanvasPageViewModel& editor,
                                        std::shared_ptr<cloud::IRecentFilesService> recentFiles, bool* asked) {
    QPointer<CraftingMachineCanvasPageViewModel> self(&editor);
    // The last edit reaches the store before the store is asked about it.
    editor.FlushAutoSave();
    const QString fileId = editor.CraftingProjectID();
    if (!recentFiles || !recentFiles->HasAutoSaveFile(fileId))
        co_return Action::Close;
    if (asked)
        *asked = true;
    auto asking = editor.ShowClosePopup();
    Action status = co_await std::move(asking);
    if (!self)
        co_return Action::None;
    // The question's fade ends before its answer is carried out.
    QTimer pause;
    pause.setSingleShot(true);
    pause.start(CraftingMachineCanvasPageViewModel::LeavingPauseMs);
    co_await qCoro(pause).waitForTimeout();
    if (!self)
        co_return Action::None;
    auto acting = editor.ExitPage(status, fileId);
    status = co_await std::move(acting);
    co_return self ? status : Action::None;
}

QCoro::Task<Action> CraftingMachineCanvasPageViewModel::ShowClosePopup() {
    shell::ClickHandler& clicks = m_services.clicks ? *m_services.clicks : shell::ClickHandler::Instance();
    if (clicks.IsDoubleClick())
        co_return Action::None;
    const std::shared_ptr<shell::IDialogService> dialogs = m_services.dialogService;
    if (!dialogs)
        co_return Action::None;
    auto showing = dialogs->ShowDialogAsync(CloseDialog);
    const shell::DialogResult result = co_await std::move(showing);
    if (!result.Exception.isEmpty()) {
        // No dialog to ask with: the working pair stays in the store, which
        // takes it up again at the next start.
        if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
            reporter->TrackError(QStringLiteral("close question: ") + result.Exception);
        co_return Action::Close;
    }
    co_return CloseDocumentModalViewModel::AnswerOf(result.Parameters);
}

QCoro::Task<Action> CraftingMachineCanvasPageViewModel::ExitPage(Action action, QString fileId) {
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    Action outcome = action;
    bool failed = false;
    try {
        switch (action) {
        case Action::None:
            break;
        case Action::Save: {
            auto saving = OnFileSave();
            const bool saved = co_await std::move(saving);
            outcome = saved ? Action::Save : Action::None;
            break;
        }
        case Action::CloseWithoutSaving:
            if (m_services.recentFiles)
                m_services.recentFiles->DeleteAutoSaveFile(fileId);
            break;
        case Action::SaveWithNewName: {
            auto saving = OnFileSaveAs();
            const bool saved = co_await std::move(saving);
            outcome = saved ? Action::SaveWithNewName : Action::None;
            break;
        }
        case Action::Close:
            break;
        }
    } catch (const std::exception& error) {
        if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
            reporter->TrackError(QStringLiteral("leaving the editor: ") + QString::fromUtf8(error.what()));
        failed = true;
    }
    if (failed) {
        if (self) {
            SetIsSaving(false);
            co_await SaveError();
        }
        co_return Action::None;
    }
    co_return outcome;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::GoBackToHome(bool afterQuestion) {
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    // Unasked, nothing is on screen to wait for: the home page comes at once.
    if (afterQuestion)
        co_await Pause(LeavingPauseMs);
    if (!self || !m_services.navigation)
        co_return false;
    // What the clean-ups need, held here: the new stack frees this view model.
    const std::shared_ptr<shell::INavigationService> navigation = m_services.navigation;
    const std::shared_ptr<core::IPreferences> preferences = m_services.preferences;
    const std::shared_ptr<shell::IWindowsToolbarTitleService> title = m_services.windowTitle;
    const QString untitled = Text("common_filename_untitled");
    if (m_services.regions)
        m_services.regions->Remove(MainRegion);
    auto navigating = navigation->NavigateAsync(HomePage);
    const shell::NavigationResult result = co_await std::move(navigating);
    if (!result.Success) {
        qWarning() << "The home page could not be shown:" << result.Exception;
        co_return false;
    }
    if (self) {
        CleanupInnerObjects();
        Multiply()->CleanupMultiply();
        CleanupProjectName();
    } else if (preferences) {
        preferences->Set(ProjectNameKey, untitled);
    }
    if (title)
        title->SetTitle(QString());
    co_return true;
}

void CraftingMachineCanvasPageViewModel::CleanupProjectName() {
    if (m_services.preferences)
        m_services.preferences->Set(ProjectNameKey, Text("common_filename_untitled"));
    RaisePropertyChanged("ProjectName");
}

void CraftingMachineCanvasPageViewModel::CleanupInnerObjects() {
    if (!m_zoomToolbar)
        return;
    for (const auto& object : m_zoomToolbar->items())
        static_cast<ToolbarItems*>(object.get())->CleanupObservers();
}

} // namespace editor
