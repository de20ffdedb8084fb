// Autosave, Open, Save, Save As and Rename of the editor, and leaving it for
// the home page or ending the application, with the question whether to save
// the autosaved work first.
#include "editor/viewmodel/CraftingProjectFiles.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "editor/viewmodel/UnsavedWork.h"

#include "cloud/files/KyxReading.h"
#include "cloud/store/IRecentFilesService.h"
#include "cloud/store/ProjectInformation.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/SidecarDateTime.h"
#include "cloud/sync/IVaultSynchronizeService.h"
#include "cloud/vault/IVault2API.h"
#include "core/IPreferences.h"
#include "editor/viewmodel/ConstraintKeys.h"
#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementLeaf.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/UndoRedoManager.h"
#include "document/kyx/DrawingFileDetection.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/IAppFileService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/FileDialogFolders.h"
#include "shell/platform/FreeFileName.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/platform/SaveFailureText.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/viewmodels/FireAndForget.h"
#include "cloud/files/EditorInsertMode.h"
#include "editor/viewmodel/modals/CloseDocumentModalViewModel.h"
#include "shell/II18n.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/navigation/IRegionManager.h"
#include "shell/viewmodels/ClickHandler.h"
#include "gfx/DetachedWork.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <sstream>

namespace editor {
namespace {

const QString KyxChoiceName = QStringLiteral("KYX File");
const QString KyxExtension = QStringLiteral(".kyx");
const QStringList KyxChoices{KyxExtension};
// Literals and initializer lists inside a coroutine trip GCC 12: they live out here.
const QString ProjectIdKey = QStringLiteral("CraftingProjectID");
const QString FolderPathKey = QString::fromLatin1(ConstraintKeys::FolderPath);
const QString FileIdKey = QString::fromLatin1(ConstraintKeys::FileID);
using navigation_keys::DocumentKey;
using navigation_keys::NewProjectNameKey;
const QString EditorPage = QStringLiteral("/CraftingMachineCanvasPage");
const QString RenameCancel = QStringLiteral("Cancel");

QByteArray KyxBytes(document::ICraftingDocument& document) {
    return QByteArray::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(document, false));
}

// A kyx read on a worker: the document, or why there is none.
struct ReadKyx {
    std::shared_ptr<document::CraftingDocument> document;
    std::optional<bool> failedAsNewer; // set when it is no kyx this version reads
    std::exception_ptr fault;
};

// Reads the bytes into a document nothing else sees yet and works out the
// bounds the editor asks for as it opens, so none of it holds the window.
ReadKyx ReadKyxDocument(const QByteArray& bytes) {
    ReadKyx read;
    try {
        std::istringstream stream(bytes.toStdString());
        if (document::DrawingFileDetection::DetectVectorFormat(stream) != document::EVectorFormat::kyx) {
            read.failedAsNewer = false;
            return read;
        }
        cloud::KyxReading::ReadKyx opened = cloud::KyxReading::Read(stream);
        read.document = std::move(opened.document);
        read.fault = opened.fault;
        if (!read.document && !read.fault)
            read.failedAsNewer = opened.newerVersion;
    } catch (...) {
        read.fault = std::current_exception();
    }
    return read;
}

} // namespace

// What the worker wrote last: a project's id, document, name, folder and copy.
struct CraftingProjectFiles::WrittenPair {
    QString id;
    QByteArray kyx;
    QString name;
    QString folder;
    QString copy;
    bool operator==(const WrittenPair&) const = default;
};

CraftingProjectFiles::CraftingProjectFiles(CraftingMachineCanvasPageViewModel& page)
    : m_page(page), m_lastWritten(std::make_shared<WrittenPair>()) {}

CraftingProjectFiles::~CraftingProjectFiles() = default;

QString CraftingProjectFiles::Text(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return m_page.Services().i18n ? m_page.Services().i18n->GetString(name) : name;
}

// ---- identity ----

QString CraftingProjectFiles::CraftingProjectID() const {
    return m_page.Services().preferences ? m_page.Services().preferences->Get(ProjectIdKey, QString()) : QString();
}

QString CraftingProjectFiles::FolderPath() const {
    return m_page.Services().preferences ? m_page.Services().preferences->Get(FolderPathKey, QString()) : QString();
}

void CraftingProjectFiles::SetFolderPath(const QString& folder) {
    if (m_page.Services().preferences)
        m_page.Services().preferences->Set(FolderPathKey, folder);
}

QString CraftingProjectFiles::FileID() const {
    return m_page.Services().preferences ? m_page.Services().preferences->Get(FileIdKey, QString()) : QString();
}

void CraftingProjectFiles::SetFileID(const QString& id) {
    if (m_page.Services().preferences)
        m_page.Services().preferences->Set(FileIdKey, id);
}

void CraftingProjectFiles::SetCraftingProjectID(const QString& id) {
    if (m_page.Services().preferences)
        m_page.Services().preferences->Set(ProjectIdKey, id);
}

// ---- autosave ----

void CraftingProjectFiles::StoreLocalKYXFile() { StoreWorkingPair(false); }

void CraftingProjectFiles::StoreWorkingPair(bool asSaved) {
    m_autoSaveScheduled = false;
    const QString id = CraftingProjectID();
    if (id.isEmpty() || !m_page.Services().recentFiles || !m_page.CraftingDocument())
        return;
    std::shared_ptr<cloud::IRecentFilesService> store = m_page.Services().recentFiles;
    if (!m_page.hasElements()) {
        // An emptied canvas leaves no autosave behind.
        m_autoSaves->Post(id, [store, id, last = m_lastWritten] {
            store->DeleteAutoSaveFile(id);
            *last = WrittenPair{};
        });
        return;
    }
    cloud::ProjectInformation info;
    if (asSaved) {
        // The saved project goes to the vault as an update of this copy.
        info.FileUploadId = m_fileUploadId;
    } else {
        // Only the pair's own reopening hands the copy back: the autosave
        // names no copy that a synchronisation would update.
        const QString copy = m_fileUploadId.isEmpty() ? m_openedVaultCopy : m_fileUploadId;
        if (!copy.isEmpty())
            info.workingCopyOf = copy;
    }
    const QString name = m_page.ProjectName();
    info.Name = name.isEmpty() ? Text("common_filename_untitled") : name;
    if (m_page.Services().preferences && m_page.Services().preferences->ContainsKey(FolderPathKey))
        info.FolderPath = FolderPath();
    info.modifiedDate = cloud::SidecarDateTime::FromMoment(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
    info.Type = QString::fromLatin1(ConstraintKeys::KYXType);
    info.IsSavedFile = false;
    // The canvas goes on with the document at once; the copy is written on the worker.
    std::shared_ptr<document::ICraftingDocument> copy = m_page.CraftingDocument()->Clone();
    m_autoSaves->Post(id, [store, id, copy, info, asSaved, last = m_lastWritten] {
        WrittenPair written{id, KyxBytes(*copy), info.Name.value_or(QString()), info.FolderPath.value_or(QString()),
                            info.workingCopyOf.value_or(QString())};
        // No change since the last write or save (the film strip's refresh,
        // a tail without an edit): no working pair, so nothing asks to save.
        if (!asSaved && written == *last)
            return;
        store->WriteWorkingPair(id, written.kyx, info);
        *last = std::move(written);
    });
}

void CraftingProjectFiles::StoreLocalKYXFileDebounced(bool evenUnedited) {
    if (!m_page.CraftingDocument())
        return;
    const document::UndoRedoManager& history = m_page.CraftingDocument()->UndoRedoManager();
    if (!evenUnedited && !history.UndoAvailable() && !history.RedoAvailable())
        return;
    const int generation = ++m_autoSaveCounter;
    m_autoSaveScheduled = true;
    QTimer::singleShot(AutoSaveDebounceMs, Qt::PreciseTimer, this, [this, generation] {
        if (generation == m_autoSaveCounter && m_autoSaveScheduled)
            StoreLocalKYXFile();
    });
}

void CraftingProjectFiles::FlushAutoSave() {
    if (m_autoSaveScheduled) {
        ++m_autoSaveCounter;
        StoreLocalKYXFile();
    }
    m_autoSaves->Wait();
}

// ---- commands ----

void CraftingProjectFiles::SaveClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileSave(); }));
}

void CraftingProjectFiles::SaveAsClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileSaveAs(); }));
}

void CraftingProjectFiles::OpenClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileOpen(); }));
}

void CraftingProjectFiles::RenameClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return m_page.OnFileRename(); }));
}

QCoro::Task<> CraftingProjectFiles::ExecuteIfNotBusy(std::function<QCoro::Task<bool>()> operation) {
    if (m_busy)
        co_return;
    m_busy = true;
    struct Clear {
        QPointer<CraftingProjectFiles> self;
        ~Clear() {
            if (self)
                self->m_busy = false;
        }
    } clear{this};
    QCoro::Task<bool> running = operation();
    co_await running;
}

// ---- Save and Save As ----

// The saving veil shows only while the file is written and stored: never
// under the save picker or a message.
QCoro::Task<bool> CraftingProjectFiles::OnFileSave() {
    // Only the file this editor's Save As chose is written over: a renamed
    // project's name never moves the target.
    if (m_hasDocumentBeenSaved && !m_page.ProjectName().isEmpty() && !FolderPath().isEmpty() &&
        !m_savedFilePath.isEmpty()) {
        QCoro::Task<bool> saving = FileSaveUWP();
        const bool saved = co_await std::move(saving);
        co_return saved;
    }
    QCoro::Task<bool> saving = FileSaveAsUWP();
    const bool saved = co_await std::move(saving);
    co_return saved;
}

QCoro::Task<bool> CraftingProjectFiles::OnFileSaveAs() {
    QCoro::Task<bool> saving = FileSaveAsUWP();
    const bool saved = co_await std::move(saving);
    co_return saved;
}

QCoro::Task<shell::SavedFileLocation> CraftingProjectFiles::SaveKYXFileToSelectedLocation(QString suggestedName) {
    if (!m_page.Services().files || !m_page.CraftingDocument())
        co_return shell::SavedFileLocation{};
    const QByteArray bytes = KyxBytes(*m_page.CraftingDocument());
    const std::shared_ptr<shell::IAppFileService> files = m_page.Services().files;
    auto saving = files->SaveFile(bytes, suggestedName, KyxChoiceName, KyxChoices);
    shell::SavedFileLocation location = co_await std::move(saving);
    if (!location.first || !location.second)
        location.first = location.second = std::nullopt;
    co_return location;
}

bool CraftingProjectFiles::FolderIsGone() const {
    const QString folder = FolderPath();
    return !folder.isEmpty() && !m_page.ProjectName().isEmpty() && !QFileInfo(folder).isDir();
}

QString CraftingProjectFiles::SuggestedSaveName() const {
    const QString name = m_page.ProjectName();
    const QString folder = FolderPath();
    if (folder.isEmpty() || name.isEmpty() || name.contains(u'/'))
        return name;
    const QString file = name + KyxExtension;
    if (QFileInfo(folder).isDir())
        return QDir(folder).filePath(file);
    // The folder is gone: the picker starts where no file of that name waits
    // to be taken for this one's: the nearest folder above the gone one, else
    // where the picker would start. Where both hold one (another card's file,
    // most likely), it offers a free name beside it: a bare name would start
    // the picker on that very file.
    QString nearest = QDir::cleanPath(folder);
    while (!QFileInfo(nearest).isDir() && QFileInfo(nearest).absolutePath() != nearest)
        nearest = QFileInfo(nearest).absolutePath();
    const auto taken = [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); };
    QStringList places{nearest};
    places << shell::FileDialogFolders(m_page.Services().preferences).For(KyxChoiceName, KyxChoices).folder;
    for (const QString& place : places) {
        if (!place.isEmpty() && !taken(QDir(place).filePath(file)))
            return QDir(place).filePath(file);
    }
    return shell::FreeFileName(QDir(nearest), name, KyxExtension, taken);
}

QCoro::Task<bool> CraftingProjectFiles::FileSaveAsUWP() {
    QPointer<CraftingProjectFiles> self(this);
    SetIsSaving(false);
    if (FolderIsGone()) {
        // Said before the picker, so the user knows why it asks where.
        const QStringList named{QDir::toNativeSeparators(FolderPath()), m_page.ProjectName()};
        auto telling = SaveNotice("crafting_save_kyx_folder_gone", named);
        co_await std::move(telling);
        if (!self)
            co_return false;
    }
    const QString suggestedName = SuggestedSaveName();
    auto choosing = SaveKYXFileToSelectedLocation(suggestedName);
    const shell::SavedFileLocation location = co_await std::move(choosing);
    if (!self)
        co_return false;
    if (location.failure) {
        auto telling = SaveError(*location.failure);
        co_await std::move(telling);
        co_return false;
    }
    if (!location.first || !location.second)
        co_return false;
    SetIsSaving(true);
    SetFolderPath(*location.second);
    m_page.SetProjectName(QFileInfo(*location.first).completeBaseName());
    m_savedFilePath = QDir(*location.second).filePath(*location.first);
    auto updating = UpdateFile();
    co_await std::move(updating);
    co_return true;
}

QCoro::Task<bool> CraftingProjectFiles::FileSaveUWP() {
    QPointer<CraftingProjectFiles> self(this);
    const QByteArray bytes = KyxBytes(*m_page.CraftingDocument());
    const QString path = m_savedFilePath;
    const std::shared_ptr<shell::IAppFileService> files = m_page.Services().files;
    SetIsSaving(true);
    auto writing = files->SaveOverFile(bytes, path);
    const std::optional<shell::SaveFailure> failure = co_await std::move(writing);
    if (!self)
        co_return false;
    if (!failure) {
        QCoro::Task<bool> updating = UpdateFile();
        co_await std::move(updating);
        co_return true;
    }
    SetIsSaving(false);
    // A file that went missing, or one that may not be replaced, asks where
    // to save instead; any other failure is said and nothing counts as saved.
    const bool refused = failure->reason == shell::SaveFailureReason::WriteProtected ||
                         failure->reason == shell::SaveFailureReason::NotRegularFile;
    if (refused) {
        const QStringList named{QDir::toNativeSeparators(path)};
        auto telling = SaveNotice(failure->reason == shell::SaveFailureReason::WriteProtected
                                      ? "crafting_save_kyx_write_protected"
                                      : "crafting_save_kyx_not_regular_file",
                                  named);
        co_await std::move(telling);
        if (!self)
            co_return false;
    }
    if (refused || failure->reason == shell::SaveFailureReason::FileGone) {
        QCoro::Task<bool> asking = FileSaveAsUWP();
        const bool saved = co_await std::move(asking);
        co_return saved;
    }
    auto telling = SaveError(*failure);
    co_await std::move(telling);
    co_return false;
}

QCoro::Task<bool> CraftingProjectFiles::UpdateFile() {
    QPointer<CraftingProjectFiles> self(this);
    FlushAutoSave();
    const QString replacedId = CraftingProjectID();
    const std::shared_ptr<cloud::IRecentFilesService> store = m_page.Services().recentFiles;
    const QFileInfo written(m_savedFilePath);
    const QString folder = m_savedFilePath.isEmpty() ? FolderPath() : written.absolutePath();
    const QString name = m_savedFilePath.isEmpty() ? m_page.ProjectName() : written.completeBaseName();
    // The project's vault copy (the last save's, else the one it was opened
    // from) is updated in place only when this save wrote the file it
    // belongs to; a save to any other file leaves that file its card and copy
    // and takes the written file's own, if it has one.
    const QString lastUpload = store ? store->GetRecentFileUploadId(replacedId) : QString();
    const QString heldCopy = lastUpload.isEmpty() ? m_openedVaultCopy : lastUpload;
    QString ownCopy;
    QString copysEntry;
    if (!heldCopy.isEmpty()) {
        const std::optional<cloud::FileOfVaultCopy> owner = store ? store->FindFileOfVaultCopy(heldCopy) : std::nullopt;
        if (owner)
            copysEntry = owner->projectId;
        // A file another card holds is that card's: the save becomes its save.
        if (WritesFileOf(owner, folder, name) && !IsFileOfAnotherCard(folder, name, {replacedId, copysEntry}))
            ownCopy = heldCopy;
    }
    // The working pair is written again under the new id at once.
    if (store)
        store->DeleteAutoSaveFile(replacedId);
    SetCraftingProjectID(cloud::ProjectStoreFolder::NewProjectId());
    // The new copy goes to the vault as an update of the one it replaces.
    m_fileUploadId = ownCopy;
    m_openedVaultCopy.clear();
    SetOwnName(name);
    auto storing = StoreAsNewRecentProject(ownCopy.isEmpty() ? QString() : copysEntry, folder, name);
    const bool uploaded = co_await std::move(storing);
    if (!self)
        co_return uploaded;
    // A copy the vault no longer had was stored anew: the old id goes too.
    const QString replaced = FileID();
    const std::shared_ptr<cloud::IVault2API> vault = m_page.Services().vault;
    if (uploaded && !replaced.isEmpty() && replaced != m_fileUploadId && vault) {
        auto deleting = vault->DeleteFile(replaced);
        co_await std::move(deleting);
        if (!self)
            co_return uploaded;
    }
    m_hasDocumentBeenSaved = true;
    SetIsSaving(false);
    co_return uploaded;
}

bool CraftingProjectFiles::WritesFileOf(const std::optional<cloud::FileOfVaultCopy>& owner, const QString& folder,
                                        const QString& name) const {
    // A copy no project on this device holds belongs to the name it was opened under.
    if (!owner)
        return name == m_ownName;
    if (owner->folder.isEmpty())
        return name == owner->name;
    return name == owner->name && cloud::ProjectStoreFolder::SameUserFolder(owner->folder, folder);
}

bool CraftingProjectFiles::IsFileOfAnotherCard(const QString& folder, const QString& name,
                                               const QStringList& ownEntries) const {
    const std::shared_ptr<cloud::IRecentFilesService> store = m_page.Services().recentFiles;
    if (!store)
        return false;
    const QStringList saved = store->ProjectsSavedAs(folder, name);
    return std::any_of(saved.begin(), saved.end(), [&](const QString& id) { return !ownEntries.contains(id); });
}

std::optional<std::pair<QString, QString>> CraftingProjectFiles::KnownFileOf(const QString& copy) const {
    const std::shared_ptr<cloud::IRecentFilesService> store = m_page.Services().recentFiles;
    const std::optional<cloud::FileOfVaultCopy> file = store ? store->FindFileOfVaultCopy(copy) : std::nullopt;
    if (!file || file->folder.isEmpty() || file->name.isEmpty())
        return std::nullopt;
    return std::make_pair(file->folder, file->name);
}

QCoro::Task<bool> CraftingProjectFiles::StoreAsNewRecentProject(QString ownEntry, QString folder, QString name) {
    QPointer<CraftingProjectFiles> self(this);
    const QString id = CraftingProjectID();
    const std::shared_ptr<cloud::IRecentFilesService> store = m_page.Services().recentFiles;
    StoreWorkingPair(true);
    m_autoSaves->Wait();
    if (!store)
        co_return false;
    store->MoveToRecentFilesFolder(id);
    // Only once the new copy is stored do the earlier ones of the same file go.
    store->TakeOverEarlierSaves(id, folder, name);
    if (!ownEntry.isEmpty() && ownEntry != id)
        store->DeleteFile(ownEntry);
    // The vault copy this save replaces, which the synchroniser updates.
    const QString replaced = store->GetRecentFileUploadId(id);
    SetFileID(replaced);
    if (CraftingProjectID() == id)
        m_fileUploadId = replaced;
    const std::shared_ptr<cloud::IVaultSynchronizeService> synchronizer = m_page.Services().synchronizer;
    if (!synchronizer)
        co_return false;
    auto synchronizing = synchronizer->SynchronizeOnDemandAsync();
    const bool synchronized = co_await std::move(synchronizing);
    if (!synchronized)
        co_return false;
    // Uploaded: the synchroniser recorded the vault copy (the editor writes
    // no synchronisation time).
    const std::optional<cloud::ProjectInformation> info = store->GetRecentFileInfo(id);
    const QString uploadId = info ? info->FileUploadId.value_or(QString()) : QString();
    if (!info || uploadId.isEmpty() || !info->lastSynchronized)
        co_return false;
    if (self && CraftingProjectID() == id)
        m_fileUploadId = uploadId;
    co_return true;
}

QCoro::Task<> CraftingProjectFiles::SaveError() {
    if (!m_page.Services().dialogs)
        co_return;
    const QString title = Text("crafting_save_kyx_error");
    const QString message = Text("common_label_try_again");
    const QString ok = Text("emb_btn_ok");
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_page.Services().dialogs;
    co_await dialogs->DisplayAlertAsync(title, message, ok);
}

QCoro::Task<> CraftingProjectFiles::SaveError(shell::SaveFailure failure) {
    if (!m_page.Services().i18n)
        co_return;
    auto telling = SaveAlert(shell::SaveFailureText(*m_page.Services().i18n, failure));
    co_await std::move(telling);
}

QCoro::Task<> CraftingProjectFiles::SaveNotice(const char* key, QStringList arguments) {
    shell::FormatArguments formatted;
    for (const QString& argument : arguments)
        formatted.append(argument);
    const QString text = Text(key);
    auto telling = SaveAlert(shell::II18nExtensions::TryFormat(text, formatted).value_or(text));
    co_await std::move(telling);
}

QCoro::Task<> CraftingProjectFiles::SaveAlert(QString message) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_page.Services().dialogs;
    if (!dialogs)
        co_return;
    const QString title = Text("crafting_save_kyx_error");
    const QString ok = Text("emb_btn_ok");
    co_await dialogs->DisplayAlertAsync(title, message, ok);
}

// ---- Rename ----

QCoro::Task<bool> CraftingProjectFiles::OnFileRename() {
    QPointer<CraftingProjectFiles> self(this);
    const QString initial = m_page.ProjectName();
    std::optional<QString> name;
    do {
        auto asking = GetRenameText(initial);
        name = co_await std::move(asking);
        if (!self || !name)
            co_return false;
    } while (name->isEmpty());
    m_page.SetProjectName(*name);
    StoreLocalKYXFile();
    m_autoSaves->Wait();
    m_hasDocumentBeenSaved = true;
    co_return true;
}

QCoro::Task<std::optional<QString>> CraftingProjectFiles::GetRenameText(QString initial) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_page.Services().dialogs;
    if (!dialogs)
        co_return std::nullopt;
    const QString title = Text("common_label_rename");
    const QString message = Text("common_label_enter_new_name");
    const QString ok = Text("emb_btn_ok");
    auto asking = dialogs->DisplayPromptAsync(title, message, ok, RenameCancel, QString(), -1,
                                              shell::Keyboard::Default, initial);
    const std::optional<QString> answer = co_await std::move(asking);
    co_return answer;
}

// ---- Open ----

QCoro::Task<bool> CraftingProjectFiles::OnFileOpen() {
    if (!m_page.Services().openPicker || !m_page.Services().navigation)
        co_return false;
    const std::optional<QString> path = m_page.Services().openPicker->PickOpenFile(KyxChoiceName, KyxChoices);
    if (!path)
        co_return false;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        co_await OpenError(false);
        co_return false;
    }
    QPointer<CraftingProjectFiles> self(this);
    QFuture<ReadKyx> reading = gfx::DetachedWork::Run([bytes = file.readAll()] { return ReadKyxDocument(bytes); });
    const ReadKyx read = co_await reading;
    if (!self)
        co_return false;
    if (read.fault)
        std::rethrow_exception(read.fault);
    if (read.failedAsNewer) {
        co_await OpenError(*read.failedAsNewer);
        co_return false;
    }
    const std::shared_ptr<document::CraftingDocument> opened = read.document;
    // The opened design replaces this one: unsaved work is asked about first.
    auto asking = AskAboutUnsavedWork(*this, m_page.Services().recentFiles);
    const shell::SelectedActionForCloseProject answer = co_await std::move(asking);
    if (!self || answer == shell::SelectedActionForCloseProject::None)
        co_return false;
    const QFileInfo info(*path);
    shell::NavigationParameters parameters;
    parameters.Add(NewProjectNameKey, info.completeBaseName());
    parameters.Add(DocumentKey,
                   QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(opened)));
    parameters.Add(FolderPathKey, info.absolutePath());
    // The editor is built anew around the opened document; this view model
    // goes with the old page, so nothing below touches it.
    const std::shared_ptr<shell::INavigationService> navigation = m_page.Services().navigation;
    const shell::NavigationResult result =
        co_await navigation->NavigateAsync(EditorPage, parameters);
    co_return result.Success;
}

QCoro::Task<> CraftingProjectFiles::OpenError(bool newerVersion) {
    if (!m_page.Services().dialogs)
        co_return;
    const QString title = Text("crafting_open_kyx_error");
    const char* messageKey = "crafting_file_is_not_kyx";
    if (newerVersion)
        messageKey = "crafting_file_is_newer_kyx";
    const QString message = Text(messageKey);
    const QString ok = Text("emb_btn_ok");
    co_await m_page.Services().dialogs->DisplayAlertAsync(title, message, ok);
}

void CraftingProjectFiles::SetIsSaving(bool value) {
    SetProperty(m_isSaving, value, &CraftingProjectFiles::IsSavingChanged);
}

// ---- leaving ----

namespace {

using Action = shell::SelectedActionForCloseProject;

const QString CloseDialog = QStringLiteral("CloseDocumentModal");
const QString MainRegion = QStringLiteral("CraftingMainRegion");
const QString HomePage = QStringLiteral("/NavigationPage/CraftingMachineHomePage");
const QString ProjectNameKey = QString::fromLatin1(ConstraintKeys::ProjectName);
const QString HomeHelpTopic = QStringLiteral("helpid_crafting_machine_canvas_home_button");

} // namespace

void CraftingProjectFiles::HomeButtonClickCommand() {
    shell::FireAndForgetSafeAsync(m_page.OnHomeButtonClickCommand(false));
}

void CraftingProjectFiles::OnHomeAction() {
    shell::FireAndForgetSafeAsync(m_page.OnHomeButtonClickCommand(true));
}

QCoro::Task<> CraftingProjectFiles::Pause(int milliseconds) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(milliseconds);
    co_await qCoro(timer).waitForTimeout();
}

QCoro::Task<> CraftingProjectFiles::OnHomeButtonClickCommand(bool isUWPExitClicked) {
    if (m_page.Toolbars()->IsHelpModeActivated()) {
        m_page.OnHelpSelectCommand(HomeHelpTopic);
        m_page.Toolbars()->SetIsHelpModeActivated(false);
        co_return;
    }
    QPointer<CraftingProjectFiles> self(this);
    cloud::EditorInsertMode::Clear();
    bool asked = false;
    auto asking = AskAboutUnsavedWork(*this, m_page.Services().recentFiles, &asked);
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
        m_page.Toolbars()->SetIsHelpModeActivated(false);
}

QCoro::Task<Action> AskAboutUnsavedWork(CraftingProjectFiles& editor,
                                        std::shared_ptr<cloud::IRecentFilesService> recentFiles, bool* asked) {
    QPointer<CraftingProjectFiles> self(&editor);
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
    pause.start(CraftingProjectFiles::LeavingPauseMs);
    co_await qCoro(pause).waitForTimeout();
    if (!self)
        co_return Action::None;
    auto acting = editor.ExitPage(status, fileId);
    status = co_await std::move(acting);
    co_return self ? status : Action::None;
}

QCoro::Task<Action> CraftingProjectFiles::ShowClosePopup() {
    if (m_page.Clicks().IsDoubleClick())
        co_return Action::None;
    const std::shared_ptr<shell::IDialogService> dialogs = m_page.Services().dialogService;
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

QCoro::Task<Action> CraftingProjectFiles::ExitPage(Action action, QString fileId) {
    QPointer<CraftingProjectFiles> self(this);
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
            if (m_page.Services().recentFiles)
                m_page.Services().recentFiles->DeleteAutoSaveFile(fileId);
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

QCoro::Task<bool> CraftingProjectFiles::GoBackToHome(bool afterQuestion) {
    QPointer<CraftingProjectFiles> self(this);
    // Unasked, nothing is on screen to wait for: the home page comes at once.
    if (afterQuestion)
        co_await Pause(LeavingPauseMs);
    if (!self || !m_page.Services().navigation)
        co_return false;
    // What the clean-ups need, held here: the new stack frees this view model.
    const std::shared_ptr<shell::INavigationService> navigation = m_page.Services().navigation;
    const std::shared_ptr<core::IPreferences> preferences = m_page.Services().preferences;
    const std::shared_ptr<shell::IWindowsToolbarTitleService> title = m_page.Services().windowTitle;
    const QString untitled = Text("common_filename_untitled");
    if (m_page.Services().regions)
        m_page.Services().regions->Remove(MainRegion);
    auto navigating = navigation->NavigateAsync(HomePage);
    const shell::NavigationResult result = co_await std::move(navigating);
    if (!result.Success) {
        qWarning() << "The home page could not be shown:" << result.Exception;
        co_return false;
    }
    if (self) {
        CleanupInnerObjects();
        m_page.Multiply()->CleanupMultiply();
        CleanupProjectName();
    } else if (preferences) {
        preferences->Set(ProjectNameKey, untitled);
    }
    if (title)
        title->SetTitle(QString());
    co_return true;
}

void CraftingProjectFiles::CleanupProjectName() {
    if (m_page.Services().preferences)
        m_page.Services().preferences->Set(ProjectNameKey, Text("common_filename_untitled"));
    m_page.RaisePropertyChanged("ProjectName");
}

void CraftingProjectFiles::CleanupInnerObjects() {
    const ObjectListModel* zoomToolbar = m_page.Toolbars()->ZoomToolbarItemSource();
    if (!zoomToolbar)
        return;
    for (const auto& object : zoomToolbar->items())
        static_cast<ToolbarItems*>(object.get())->CleanupObservers();
}

} // namespace editor
