// The recent-files panel's actions on the selected card and its new-project
// presets. Every long step runs through the home page's runner. Tasks are
// named before they are awaited: a temporary with a destructor inside a
// co_await expression is destroyed twice by this compiler.
#include "RecentFilesViewModel.h"

#include "cloud/files/IFilesCommonActionsService.h"
#include "cloud/files/OpenFileService.h"
#include "cloud/files/VaultDownloadFolder.h"
#include "cloud/store/IRecentFilesService.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/vault/IVault2API.h"
#include "editor/popups/NewProjectSize.h"
#include "pages/shared/VaultCardFile.h"
#include "shell/FileSaveStatus.h"
#include "shell/IAppFileService.h"
#include "shell/II18n.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fstream>
#include <stdexcept>
#include <sstream>

namespace pages {
namespace {

const QString CanvasPage = QStringLiteral("CraftingMachineCanvasPage");
const QString EmptyCanvasPopup = QStringLiteral("CraftingEmptyCanvas");

// Passes every navigation on and remembers whether one succeeded, which tells
// an open that reached the editor from one the open service ended in its own alert.
class ReachingNavigation final : public shell::INavigationService {
public:
    explicit ReachingNavigation(std::shared_ptr<shell::INavigationService> inner) : m_inner(std::move(inner)) {}
    bool reached = false;

    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters parameters,
                                                       std::optional<bool> modal, bool animated) override {
        auto navigating = m_inner->NavigateAsync(std::move(name), std::move(parameters), modal, animated);
        const shell::NavigationResult result = co_await std::move(navigating);
        reached = reached || result.Success;
        co_return result;
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters parameters) override {
        return m_inner->GoBackAsync(std::move(parameters));
    }
    QCoro::Task<shell::NavigationResult> PopAllPopupsAsync() override { return m_inner->PopAllPopupsAsync(); }

private:
    std::shared_ptr<shell::INavigationService> m_inner;
};

QCoro::Task<QVariant> Navigate(std::shared_ptr<shell::INavigationService> navigation, QString name,
                               shell::NavigationParameters parameters) {
    if (!navigation)
        co_return QVariant();
    auto navigating = navigation->NavigateAsync(std::move(name), std::move(parameters));
    co_await std::move(navigating);
    co_return QVariant();
}

} // namespace

QString RecentFilesViewModel::Text(const char* key) const {
    return m_services.I18n ? m_services.I18n->GetString(QString::fromLatin1(key)) : QString::fromLatin1(key);
}

shell::ClickHandler& RecentFilesViewModel::Clicks() const {
    return m_services.Clicks ? *m_services.Clicks : shell::ClickHandler::Instance();
}

void RecentFilesViewModel::SetIsFileOpening(bool value) {
    SetProperty(m_isFileOpening, value, &RecentFilesViewModel::IsFileOpeningChanged);
}

// Commands

void RecentFilesViewModel::RunCommand(const char* name, std::function<QCoro::Task<>()> start) {
    const QString command = QString::fromLatin1(name);
    if (m_runningCommands.contains(command))
        return;
    shell::FireAndForgetSafeAsync(RunGuarded(command, std::move(start)));
}

QCoro::Task<> RecentFilesViewModel::RunGuarded(QString name, std::function<QCoro::Task<>()> start) {
    m_runningCommands.insert(name);
    const QPointer<RecentFilesViewModel> self(this);
    shell::ScopeGuard done([self, name] {
        if (self)
            self->m_runningCommands.remove(name);
    });
    QCoro::Task<> running = start();
    co_await std::move(running);
}

QCoro::Task<> RecentFilesViewModel::Run(editor::SpinnerTaskFactory step) {
    const editor::ShowSpinnerAndRunTaskFn runner = m_runner;
    QCoro::Task<> running = runner(std::move(step));
    co_await std::move(running);
}

void RecentFilesViewModel::DoubleTapSelectItemCommand(cloud::FileCardViewModel* card) {
    const QPointer<cloud::FileCardViewModel> tapped(card);
    RunCommand("DoubleTapSelectItemCommand", [this, tapped] { return OnDoubleTapSelectItemCommand(tapped); });
}

void RecentFilesViewModel::LargeCanvasSize() {
    RunCommand("LargeCanvasSize", [this] { return OnMatPreset(editor::CraftingMatItem::keyMat24InchBy24Inch); });
}
void RecentFilesViewModel::LargeLandscapeCanvasSize() {
    RunCommand("LargeLandscapeCanvasSize",
               [this] { return OnMatPreset(editor::CraftingMatItem::keyMat24InchBy12InchLandscape); });
}
void RecentFilesViewModel::LargePortraitCanvasSize() {
    RunCommand("LargePortraitCanvasSize",
               [this] { return OnMatPreset(editor::CraftingMatItem::keyMat24InchBy12InchPortrait); });
}
void RecentFilesViewModel::SmallCanvasSize() {
    RunCommand("SmallCanvasSize", [this] { return OnMatPreset(editor::CraftingMatItem::keyMat12InchBy12Inch); });
}
void RecentFilesViewModel::CustomCanvasSize() {
    RunCommand("CustomCanvasSize", [this] { return OnCustomCanvasSize(); });
}
void RecentFilesViewModel::OpenInCanvasCommand() {
    RunCommand("OpenInCanvasCommand", [this] { return OnOpenInCanvasCommand(); });
}
void RecentFilesViewModel::DeleteCommand() {
    RunCommand("DeleteCommand", [this] { return OnDeleteCommand(); });
}
void RecentFilesViewModel::RenameCommand() { shell::FireAndForgetSafeAsync(OnRenameCommandAsync()); }
void RecentFilesViewModel::DownloadCommand() { shell::FireAndForgetSafeAsync(OnDownloadCommand()); }

QCoro::Task<> RecentFilesViewModel::OnDoubleTapSelectItemCommand(cloud::FileCardViewModel* card) {
    if (!card)
        co_return;
    if (m_selectedFile && m_selectedFile != card)
        SelectItem(card);
    QCoro::Task<> opening = OnOpenInCanvasCommand();
    co_await std::move(opening);
}

// New projects

QCoro::Task<> RecentFilesViewModel::OnMatPreset(QString matKey) {
    for (const editor::CraftingMatItem& mat : m_matItems) {
        if (mat.Key() == matKey) {
            QCoro::Task<> starting = OnNewProjectWithWidthAndHeight(mat.WidthInMm(), mat.HeightInMm());
            co_await std::move(starting);
            co_return;
        }
    }
}

QCoro::Task<> RecentFilesViewModel::OnNewProjectWithWidthAndHeight(float widthInMm, float heightInMm) {
    QCoro::Task<> running = Run([this, widthInMm, heightInMm] {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("SetNewProjectName"), Text("common_filename_untitled"));
        parameters.Add(QString::fromLatin1(editor::NewProjectSize::Key),
                       QVariant::fromValue(editor::NewProjectSize{widthInMm, heightInMm}));
        return Navigate(m_services.Navigation, CanvasPage, std::move(parameters));
    });
    co_await std::move(running);
}

QCoro::Task<> RecentFilesViewModel::OnCustomCanvasSize() {
    if (Clicks().IsDoubleClick())
        co_return;
    QCoro::Task<> running =
        Run([navigation = m_services.Navigation] { return Navigate(navigation, EmptyCanvasPopup, {}); });
    co_await std::move(running);
}

// Open

QCoro::Task<> RecentFilesViewModel::OnOpenInCanvasCommand() {
    if (!m_selectedFile || m_isFileOpening)
        co_return;
    // Each step reads the selection again after the runner's wait.
    QCoro::Task<> running = m_selectedFile->Source() == cloud::Source::Remote
                                ? Run([this] { return RemoteOpenStep(); })
                                : Run([this] { return LocalOpenStep(); });
    co_await std::move(running);
}

QCoro::Task<QVariant> RecentFilesViewModel::RemoteOpenStep() {
    SetIsFileOpening(true);
    const QPointer<RecentFilesViewModel> self(this);
    shell::ScopeGuard opening([self] {
        if (self)
            self->SetIsFileOpening(false);
    });
    QCoro::Task<> running = OpenOrReport([this, card = m_selectedFile] { return OpenInCanvasRemote(card); });
    co_await std::move(running);
    co_return QVariant();
}

QCoro::Task<QVariant> RecentFilesViewModel::LocalOpenStep() {
    if (m_selectedFile) {
        QCoro::Task<> opening = OpenKYX(m_selectedFile->FileId(), m_selectedFile->Title(), m_selectedFile->FolderPath());
        co_await std::move(opening);
    }
    co_return QVariant();
}

QCoro::Task<> RecentFilesViewModel::OpenOrReport(std::function<QCoro::Task<>()> open) {
    const QPointer<RecentFilesViewModel> self(this);
    bool failed = false;
    try {
        QCoro::Task<> opening = open();
        co_await std::move(opening);
    } catch (...) {
        failed = true;
    }
    if (failed && self) {
        QCoro::Task<> showing = DisplayOpenKYXError();
        co_await std::move(showing);
    }
}

std::optional<QString> RecentFilesViewModel::LocalProjectFile(const QString& projectId) const {
    if (!m_services.RecentFiles || !cloud::ProjectStoreFolder::IsProjectId(projectId))
        return std::nullopt;
    for (const cloud::RecentCraftingFile& file : m_services.RecentFiles->GetRecentCraftingFiles()) {
        if (QFileInfo(file.filename).completeBaseName() == projectId)
            return file.filename;
    }
    return std::nullopt;
}

QCoro::Task<bool> RecentFilesViewModel::OpenStream(std::istream& stream, QString filename, QString folderPath,
                                                   QString vaultFileId) {
    auto navigation = std::make_shared<ReachingNavigation>(m_services.Navigation);
    cloud::OpenFileService opener(navigation, m_services.PageDialogs, m_services.LastUsedColors, m_services.I18n);
    const QPointer<RecentFilesViewModel> self(this);
    QCoro::Task<> opening = opener.OpenKYXInCanvas(stream, filename, folderPath, vaultFileId);
    co_await std::move(opening);
    // Deaf to the events only once the editor took the project; after the open
    // service's own alert the panel stays in step.
    if (self && navigation->reached)
        UnsubscribeFromEvents();
    co_return navigation->reached;
}

QCoro::Task<> RecentFilesViewModel::OpenKYX(QString projectId, QString filename, QString folderPath) {
    QCoro::Task<> running = OpenOrReport([this, projectId, filename, folderPath] {
        return OpenLocalFile(projectId, filename, folderPath);
    });
    co_await std::move(running);
}

QCoro::Task<> RecentFilesViewModel::OpenLocalFile(QString projectId, QString filename, QString folderPath) {
    const std::optional<QString> path = LocalProjectFile(projectId);
    std::ifstream file(path ? QFile::encodeName(*path).toStdString() : std::string(), std::ios::binary);
    if (!path || !file)
        throw std::runtime_error("The project has no readable file");
    // Its upload, when it has one, is what the project's first save replaces.
    const QString uploadId = m_services.RecentFiles->GetRecentFileUploadId(projectId);
    QCoro::Task<bool> opening = OpenStream(file, filename, folderPath, uploadId);
    co_await std::move(opening);
}

QCoro::Task<> RecentFilesViewModel::OpenInCanvasRemote(QPointer<cloud::FileCardViewModel> card) {
    if (!card)
        co_return;
    const QString title = card->Title();
    const QString folderPath = card->FolderPath();
    const QString vaultFileId = card->FileId();
    auto fetching = FetchCardFile(m_services.Vault, vaultFileId, [this] { return DisplayOpenKYXError(); });
    const std::optional<QByteArray> bytes = co_await std::move(fetching);
    if (!bytes)
        co_return;
    std::istringstream stream(bytes->toStdString());
    QCoro::Task<bool> opening = OpenStream(stream, title, folderPath, vaultFileId);
    co_await std::move(opening);
}

QCoro::Task<> RecentFilesViewModel::DisplayOpenKYXError() {
    if (!m_services.PageDialogs)
        co_return;
    auto showing = m_services.PageDialogs->DisplayAlertAsync(Text("crafting_open_kyx_error"),
                                                             Text("crafting_file_is_bad_kyx"), Text("emb_btn_ok"));
    co_await std::move(showing);
}

// Rename

QCoro::Task<> RecentFilesViewModel::OnRenameCommandAsync() {
    const QPointer<cloud::FileCardViewModel> card(m_selectedFile);
    if (!card)
        co_return;
    if (card->Source() == cloud::Source::Remote) {
        if (m_services.FileActions)
            m_services.FileActions->RenameRemote(card, m_recentFiles.get());
        co_return;
    }
    if (!m_services.PageDialogs || !m_services.RecentFiles)
        co_return;
    auto asking = m_services.PageDialogs->DisplayPromptAsync(Text("common_label_rename"),
                                                             Text("common_label_enter_below"), Text("emb_btn_ok"),
                                                             QStringLiteral("Cancel"), QString(), -1,
                                                             shell::Keyboard::Default, card->Title());
    const std::optional<QString> newName = co_await std::move(asking);
    if (!newName || !card)
        co_return;
    const QDateTime now = QDateTime::currentDateTime();
    m_services.RecentFiles->RenameFile(card->FileId(), *newName, now);
    card->SetTitle(*newName);
    card->SetModifiedDateTime(QLocale().toString(now, QStringLiteral("MM/dd/yyyy HH:mm")));
}

// Delete

QCoro::Task<> RecentFilesViewModel::OnDeleteCommand() {
    const QPointer<cloud::FileCardViewModel> card(m_selectedFile);
    if (!card)
        co_return;
    const QPointer<RecentFilesViewModel> self(this);
    if (card->Source() == cloud::Source::Remote) {
        if (!m_services.FileActions)
            co_return;
        auto deleting = m_services.FileActions->DeleteRemote(card, m_recentFiles.get());
        const bool deleted = co_await std::move(deleting);
        if (deleted && self)
            HidePreview();
        co_return;
    }
    auto asking = ConfirmDeleteAsync();
    const bool confirmed = co_await std::move(asking);
    // The selection may have changed while the question was open: act on the asked card only.
    if (!confirmed || !self || m_selectedFile != card)
        co_return;
    RemoveSelectedFileFromLocalStorage();
    RemoveSelectedFile();
    HidePreview();
}

QCoro::Task<bool> RecentFilesViewModel::ConfirmDeleteAsync() {
    if (!m_services.Dialogs)
        co_return false;
    auto showing = m_services.Dialogs->ShowDialogAsync(
        QStringLiteral("CommonDialogView"), {{QStringLiteral("CommonDialogMessage"), Text("common_prompt_file_delete")}});
    const shell::DialogResult result = co_await std::move(showing);
    co_return result.Parameters.GetValue<bool>(QStringLiteral("CommonDialogResult"), false);
}

void RecentFilesViewModel::RemoveSelectedFileFromLocalStorage() {
    if (m_selectedFile && !m_selectedFile->FileId().isEmpty() && m_services.RecentFiles)
        m_services.RecentFiles->DeleteFile(m_selectedFile->FileId());
}

void RecentFilesViewModel::RemoveSelectedFile() {
    if (!m_selectedFile || m_selectedFile->FileId().isEmpty())
        return;
    if (const int index = m_recentFiles->IndexOfFileId(m_selectedFile->FileId()); index >= 0)
        m_recentFiles->RemoveAt(index);
}

// Download

QCoro::Task<> RecentFilesViewModel::OnDownloadCommand() {
    if (Clicks().IsDoubleClick())
        co_return;
    const QPointer<cloud::FileCardViewModel> card(m_selectedFile);
    if (!card)
        co_return;
    if (card->Source() == cloud::Source::Remote) {
        if (m_services.FileActions)
            m_services.FileActions->DownloadRemote(card);
        co_return;
    }
    const std::optional<QString> source = LocalProjectFile(card->FileId());
    if (!source || !QFileInfo::exists(*source))
        co_return;
    // The name stays a plain file name inside the download folder, whatever the title holds.
    const QString name = cloud::VaultDownloadFolder::SafeFileName(card->Title(), Text("common_filename_untitled"));
    const QString folder =
        m_services.DownloadFolder.isEmpty() ? cloud::VaultDownloadFolder::Path() : m_services.DownloadFolder;
    bool failed = false;
    try {
        cloud::VaultDownloadFolder::Clean(folder);
        QDir().mkpath(folder);
        QFile::copy(*source, QDir(folder).filePath(name + QStringLiteral(".kyx")));
        shell::FileSaveStatus status = shell::FileSaveStatus::Failed;
        if (m_services.AppFiles) {
            auto saving = m_services.AppFiles->SaveFile(*source, name, QStringLiteral("KYX File"),
                                                        QStringList{QStringLiteral(".kyx")});
            status = co_await std::move(saving);
        }
        failed = status == shell::FileSaveStatus::Failed;
    } catch (...) {
        failed = true;
    }
    if (failed) {
        QCoro::Task<> showing = DisplayError(Text("crafting_error_cannot_download_kyx"));
        co_await std::move(showing);
    }
}

QCoro::Task<> RecentFilesViewModel::DisplayError(QString message) {
    if (!m_services.PageDialogs)
        co_return;
    auto showing = m_services.PageDialogs->DisplayAlertAsync(Text("crafting_save_kyx_error"), message,
                                                             Text("emb_btn_ok"));
    co_await std::move(showing);
}

} // namespace pages
