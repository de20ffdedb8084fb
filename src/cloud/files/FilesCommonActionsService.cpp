#include "cloud/files/FilesCommonActionsService.h"

#include "cloud/files/FileCardCollection.h"
#include "cloud/files/IVaultFileService.h"
#include "cloud/store/IRecentFilesService.h"
#include "cloud/store/StoreFiles.h"
#include "core/CompletionSource.h"
#include "core/IClock.h"
#include "core/IPreferences.h"
#include "shell/IAppFileService.h"
#include "shell/IEditorShortcutSuspension.h"
#include "shell/IOpenProjectSaving.h"
#include "shell/II18n.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/platform/SaveFailureText.h"
#include "shell/helpers/CutAndMonitorPause.h"
#include "shell/text/StringHelpers.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QFile>
#include <QPointer>

#include <stdexcept>

namespace cloud {
namespace {

using shell::DialogResult;
using shell::FileSaveStatus;
using shell::SelectedActionForCloseProject;

const QString CraftingProjectID = QStringLiteral("CraftingProjectID");
const QString ProjectName = QStringLiteral("ProjectName");
const QString CloseDocument = QStringLiteral("CloseDocument");

// "CloseDocument" of a close modal's result; None when absent or unknown.
SelectedActionForCloseProject ReadCloseAnswer(const DialogResult& result) {
    const QVariant value = result.Parameters.Value(CloseDocument);
    if (value.metaType() == QMetaType::fromType<SelectedActionForCloseProject>())
        return value.value<SelectedActionForCloseProject>();
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber && number >= int(SelectedActionForCloseProject::None) &&
        number <= int(SelectedActionForCloseProject::Close))
        return SelectedActionForCloseProject(number);
    return SelectedActionForCloseProject::None;
}

// A modal that cannot be made must not keep the window open for ever: the
// working pair stays in the store, which takes it up again at the next start.
SelectedActionForCloseProject AnswerOf(const DialogResult& result) {
    if (!result.Exception.isEmpty()) {
        if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
            reporter->TrackError(QStringLiteral("close question: ") + result.Exception);
        return SelectedActionForCloseProject::Close;
    }
    return ReadCloseAnswer(result);
}

// One question over the send dialog or the project page: settled once, by the
// modal's answer or by giving up, whichever comes first. Giving up also takes
// the modal away: an answer given to it later would be dropped unseen.
struct CloseQuestion {
    core::CompletionSource<SelectedActionForCloseProject> answer;
    QPointer<QObject> sendDialog; // held weakly: the question never keeps the dialog
    bool holdsPause = false;
    std::shared_ptr<shell::DialogCloser> modal = std::make_shared<shell::DialogCloser>();

    void Settle(SelectedActionForCloseProject action) {
        if (answer.IsCompleted())
            return;
        // The pause is process-wide, so it is released even when the dialog
        // has gone meanwhile: a count left raised would hold every later send
        // dialog's monitoring paused.
        if (std::exchange(holdsPause, false))
            shell::CutAndMonitorPause::Increment(-1);
        const auto modalShown = modal;
        answer.TrySetResult(action);
        modalShown->Close();
    }
};

// Free of the service, which need not outlive the waits.
QCoro::Task<> ShowCloseModalLater(std::shared_ptr<CloseQuestion> question, std::shared_ptr<core::IClock> clock,
                                  std::shared_ptr<shell::IDialogService> dialogs) {
    auto waiting = clock->sleepFor(FilesCommonActionsService::ShowModalAfter);
    co_await std::move(waiting);
    if (question->answer.IsCompleted())
        co_return;
    auto showing = dialogs->ShowDialogAsync(QStringLiteral("CraftProjectCloseModal"), {}, question->modal);
    const DialogResult result = co_await std::move(showing);
    question->Settle(AnswerOf(result));
}

QCoro::Task<> GiveUpLater(std::shared_ptr<CloseQuestion> question, std::shared_ptr<core::IClock> clock) {
    auto waiting = clock->sleepFor(FilesCommonActionsService::GiveUpAfter);
    co_await std::move(waiting);
    question->Settle(SelectedActionForCloseProject::None);
}

} // namespace

FilesCommonActionsService::FilesCommonActionsService(std::shared_ptr<shell::II18n> i18n,
                                                     std::shared_ptr<shell::IPageDialogService> dialog,
                                                     std::shared_ptr<shell::IDialogService> dialogService,
                                                     std::shared_ptr<IVaultFileService> vaultFileService,
                                                     std::shared_ptr<core::IPreferences> preferences,
                                                     std::shared_ptr<IRecentFilesService> recentFilesService,
                                                     FilesCommonActionsContext context)
    : _i18n(std::move(i18n)), _dialog(std::move(dialog)), _dialogService(std::move(dialogService)),
      _vaultFileService(std::move(vaultFileService)), _preferences(std::move(preferences)),
      _recentFilesService(std::move(recentFilesService)), m_context(std::move(context)) {}

FilesCommonActionsService::~FilesCommonActionsService() = default;

// ---- vault cards ----

void FilesCommonActionsService::RenameRemote(FileCardViewModel* selectedFile, FileCardCollection*) {
    shell::FireAndForgetSafeAsync(RenameRemoteAsync(selectedFile));
}

QCoro::Task<> FilesCommonActionsService::RenameRemoteAsync(FileCardViewModel* selectedFile) {
    QPointer<FileCardViewModel> card(selectedFile);
    if (!card)
        co_return;
    auto prompting = _dialog->DisplayPromptAsync(Text("common_label_rename"), Text("common_label_enter_below"),
                                                 Text("emb_btn_ok"), Text("cancel_button"), QString(), -1,
                                                 shell::Keyboard::Default, card->Title());
    const std::optional<QString> name = co_await std::move(prompting);
    if (!name || !card)
        co_return;
    const QString copy = card->FileId();
    auto renaming = _vaultFileService->UpdateFileCard(card, *name);
    const bool renamed = co_await std::move(renaming);
    if (!renamed) {
        co_await DisplayError(QStringLiteral("crafting_machine_vault_page_cannot_rename_file"));
        co_return;
    }
    // The project here that holds the copy takes the new name too, so the
    // copy goes on belonging to one file: the one saved under that name.
    if (const auto file = _recentFilesService ? _recentFilesService->FindFileOfVaultCopy(copy) : std::nullopt)
        _recentFilesService->RenameFile(file->projectId, *name,
                                        m_context.clock->utcNow().toTimeZone(m_context.localZone));
}

QCoro::Task<bool> FilesCommonActionsService::DeleteRemote(FileCardViewModel* selectedFile, FileCardCollection* files) {
    QPointer<FileCardViewModel> card(selectedFile);
    QPointer<FileCardCollection> list(files);
    if (!card)
        co_return false;
    const QString fileId = card->FileId();
    auto asking = ConfirmDeleteAsync();
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !card)
        co_return false;
    auto deleting = _vaultFileService->DeleteFileCard(card);
    const bool deleted = co_await std::move(deleting);
    if (!deleted) {
        co_await DisplayError(QStringLiteral("crafting_machine_vault_page_cannot_delete_file"));
        co_return false;
    }
    const int index = list ? list->IndexOfFileId(fileId) : -1;
    if (index < 0)
        co_return false;
    list->RemoveAt(index);
    co_return true;
}

void FilesCommonActionsService::DownloadRemote(FileCardViewModel* selectedFile) {
    shell::FireAndForgetSafeAsync(DownloadRemoteAsync(selectedFile));
}

QCoro::Task<> FilesCommonActionsService::DownloadRemoteAsync(FileCardViewModel* selectedFile) {
    if (!selectedFile || selectedFile->FileId().isEmpty())
        co_return;
    const QString fileType = selectedFile->FileType();
    const QString extension = QLatin1Char('.') + selectedFile->Type();
    auto downloading = _vaultFileService->DownloadAndCacheFileCard(selectedFile);
    const DownloadedFile file = co_await std::move(downloading);
    if (!file.downloaded) {
        co_await DisplayDownloadError(QStringLiteral("crafting_machine_vault_page_cannot_download_file"));
        co_return;
    }
    if (!file.cached) {
        co_await DisplayDownloadError(QStringLiteral("crafting_machine_vault_page_cannot_cache_file"));
        co_return;
    }
    // This desktop takes the save-file road; it has no share target.
    std::optional<QString> failure;
    try {
        FileSaveStatus status = FileSaveStatus::Failed;
        if (m_context.appFileService) {
            auto saving = m_context.appFileService->SaveFile(file.filePath, file.fileName, fileType,
                                                               QStringList{extension});
            status = co_await std::move(saving);
        }
        if (status == FileSaveStatus::Failed)
            failure = QStringLiteral("crafting_machine_vault_page_cannot_save_file");
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
        failure = QStringLiteral("crafting_machine_vault_page_cannot_download_file_unknown");
    }
    if (failure)
        co_await DisplayDownloadError(*failure);
}

QCoro::Task<bool> FilesCommonActionsService::ConfirmDeleteAsync() {
    auto showing = _dialogService->ShowDialogAsync(
        QStringLiteral("CommonDialogView"), {{QStringLiteral("CommonDialogMessage"), Text("common_prompt_file_delete")}});
    const DialogResult result = co_await std::move(showing);
    co_return result.Parameters.GetValue<bool>(QStringLiteral("CommonDialogResult"), false);
}

QCoro::Task<> FilesCommonActionsService::DisplayError(QString key) {
    auto showing = _dialog->DisplayAlertAsync(Text("crafting_open_kyx_error"), _i18n->GetString(key), Text("emb_btn_ok"));
    co_await std::move(showing);
}

QCoro::Task<> FilesCommonActionsService::DisplayDownloadError(QString key) {
    auto showing = _dialog->DisplayAlertAsync(Text("crafting_machine_vault_page_cannot_save_file"),
                                              _i18n->GetString(key), Text("emb_btn_ok"));
    co_await std::move(showing);
}

// ---- the window's close question ----

QCoro::Task<SelectedActionForCloseProject> FilesCommonActionsService::ShowClosePopup() {
    const ShownPage shown = Shown();
    if (shown.name == SendDialogPage || shown.name == ProjectPage) {
        auto asking = ShowCloseModalForCraftingProjectOrSendToCutter(shown.name == SendDialogPage ? shown.viewModel
                                                                                                  : nullptr);
        co_return co_await std::move(asking);
    }
    if (auto* editor = qobject_cast<shell::IEditorShortcutSuspension*>(shown.viewModel))
        editor->SuspendShortcutKeysAndRightClick();

    // An open editor saves as its own Save does: into the user's file, or
    // through the save picker when the project was never saved.
    const QPointer<QObject> editor = m_context.openProject ? m_context.openProject() : nullptr;
    if (auto* open = qobject_cast<shell::IOpenProjectSaving*>(editor.data()))
        open->FlushUnsavedWork();
    const QString id = _preferences->Get(CraftingProjectID, QString());
    if (!_recentFilesService->HasAutoSaveFile(id))
        co_return SelectedActionForCloseProject::Close;
    const QString projectName = _preferences->Get(ProjectName, Text("common_filename_untitled"));
    const QDateTime modified = m_context.clock->utcNow().toTimeZone(m_context.localZone);

    auto showing = _dialogService->ShowDialogAsync(QStringLiteral("CloseDocumentModal"));
    const DialogResult result = co_await std::move(showing);
    const SelectedActionForCloseProject answer = AnswerOf(result);
    SelectedActionForCloseProject action = answer;
    // Looked up again: the editor may have gone while the question showed.
    auto* open = qobject_cast<shell::IOpenProjectSaving*>(editor.data());
    if (open && (answer == SelectedActionForCloseProject::Save ||
                 answer == SelectedActionForCloseProject::SaveWithNewName)) {
        auto saving = open->CarryOutCloseAnswer(answer);
        action = co_await std::move(saving);
    } else {
        auto acting = ExitPage(answer, projectName, id, modified);
        action = co_await std::move(acting);
    }
    if (auto* editor = qobject_cast<shell::IEditorShortcutSuspension*>(Shown().viewModel))
        editor->ResumeShortcutKeysAndRightClick();
    co_return action;
}

QCoro::Task<SelectedActionForCloseProject>
FilesCommonActionsService::ShowCloseModalForCraftingProjectOrSendToCutter(QObject* sendDialog) {
    auto question = std::make_shared<CloseQuestion>();
    if (sendDialog) {
        question->sendDialog = sendDialog;
        question->holdsPause = true;
        shell::CutAndMonitorPause::Increment(1);
    }
    shell::FireAndForgetSafeAsync(ShowCloseModalLater(question, m_context.clock, _dialogService));
    shell::FireAndForgetSafeAsync(GiveUpLater(question, m_context.clock));
    auto answering = question->answer.Wait();
    const std::optional<SelectedActionForCloseProject> answer = co_await answering;
    co_return answer.value_or(SelectedActionForCloseProject::None);
}

QCoro::Task<SelectedActionForCloseProject> FilesCommonActionsService::ExitPage(SelectedActionForCloseProject answer,
                                                                               QString projectName, QString fileID,
                                                                               QDateTime modified) {
    SelectedActionForCloseProject action = answer;
    bool failed = false;
    try {
        switch (answer) {
        case SelectedActionForCloseProject::Save:
            SaveAutoSaveFile(projectName, modified, fileID);
            break;
        case SelectedActionForCloseProject::CloseWithoutSaving:
            _recentFilesService->DeleteAutoSaveFile(fileID);
            break;
        case SelectedActionForCloseProject::SaveWithNewName: {
            auto saving = OnFileSaveAs(projectName, fileID, modified);
            const FileSaveStatus status = co_await std::move(saving);
            if (status == FileSaveStatus::OperationCancelled)
                action = SelectedActionForCloseProject::None;
            // The working pair stays; closing now would lose what was not saved.
            // A failed write was said, naming the file and why.
            if (status == FileSaveStatus::Failed)
                action = SelectedActionForCloseProject::None;
            break;
        }
        case SelectedActionForCloseProject::None:
        case SelectedActionForCloseProject::Close:
            break;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        co_await DisplayError(QStringLiteral("common_label_try_again"));
        co_return SelectedActionForCloseProject::None;
    }
    co_return action;
}

QCoro::Task<FileSaveStatus> FilesCommonActionsService::OnFileSaveAs(QString projectName, QString fileID,
                                                                    QDateTime modified) {
    const QString path = _recentFilesService->GetAutoSaveFilePath(fileID);
    QString suggested = shell::StringHelpers::RemoveInvalidFileNameChars(projectName);
    if (suggested.isEmpty())
        suggested = Text("common_filename_untitled");
    if (!m_context.appFileService)
        co_return FileSaveStatus::Failed;
    QFile working(path);
    if (!working.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the working copy " + path.toStdString() + ": " +
                                 working.errorString().toStdString());
    const QByteArray bytes = working.readAll();
    working.close();
    auto saving = m_context.appFileService->SaveFile(bytes, suggested, QStringLiteral("KYX File"),
                                                     QStringList{QStringLiteral(".kyx")});
    const shell::SavedFileLocation location = co_await std::move(saving);
    if (location.failure) {
        auto telling = _dialog->DisplayAlertAsync(Text("crafting_save_kyx_error"),
                                                  shell::SaveFailureText(*_i18n, *location.failure), Text("emb_btn_ok"));
        co_await std::move(telling);
        co_return FileSaveStatus::Failed;
    }
    if (!location.first)
        co_return FileSaveStatus::OperationCancelled;
    SaveAutoSaveFile(projectName, modified, fileID);
    co_return FileSaveStatus::Success;
}

void FilesCommonActionsService::SaveAutoSaveFile(const QString& projectName, const QDateTime& modified,
                                                 const QString& fileID) {
    const QString workingDocument = _recentFilesService->GetAutoSaveFilePath(fileID);
    const QString newId = _recentFilesService->SaveAutoSaveFile(projectName, modified, fileID);
    if (!newId.isEmpty() && !workingDocument.isEmpty())
        StoreFiles::RemoveIfExists(workingDocument);
}

// ---- helpers ----

QString FilesCommonActionsService::Text(const char* key) const { return _i18n->GetString(QLatin1String(key)); }

ShownPage FilesCommonActionsService::Shown() const { return m_context.shownPage ? m_context.shownPage() : ShownPage{}; }

void FilesCommonActionsService::Report(const QString& error) const {
    if (shell::ICrashReporter* reporter = m_context.reporter ? m_context.reporter : shell::ICrashReporter::Current())
        reporter->TrackError(error);
}

} // namespace cloud
