// Autosave, Open, Save, Save As and Rename of the editor's view model.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "editor/viewmodel/UnsavedWork.h"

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
#include "shell/platform/IOpenFilePicker.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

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
        auto opened = std::make_shared<document::CraftingDocument>();
        opened->OpenKYX(stream);
        for (document::ICraftingDocumentElement* element : opened->Elements()) {
            if (const auto* leaf = document::CraftingElementTypeExtension::AsLeaf(element)) {
                (void)leaf->TightTransformedBoundingRect();
                (void)leaf->BoundingRectWithStrokesEtc(document::CraftingExtensions::GetTotalMatrix(element));
            }
        }
        read.document = std::move(opened);
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        read.failedAsNewer = error.Cause() == document::CraftingDocumentOpenSaveException::ECause::newerVersion;
    } catch (...) {
        read.fault = std::current_exception();
    }
    return read;
}

} // namespace

// ---- identity ----

QString CraftingMachineCanvasPageViewModel::FolderPath() const {
    return m_services.preferences ? m_services.preferences->Get(FolderPathKey, QString()) : QString();
}

void CraftingMachineCanvasPageViewModel::SetFolderPath(const QString& folder) {
    if (m_services.preferences)
        m_services.preferences->Set(FolderPathKey, folder);
}

QString CraftingMachineCanvasPageViewModel::FileID() const {
    return m_services.preferences ? m_services.preferences->Get(FileIdKey, QString()) : QString();
}

void CraftingMachineCanvasPageViewModel::SetFileID(const QString& id) {
    if (m_services.preferences)
        m_services.preferences->Set(FileIdKey, id);
}

void CraftingMachineCanvasPageViewModel::SetCraftingProjectID(const QString& id) {
    if (m_services.preferences)
        m_services.preferences->Set(ProjectIdKey, id);
}

// ---- autosave ----

void CraftingMachineCanvasPageViewModel::StoreLocalKYXFile() {
    m_autoSaveScheduled = false;
    const QString id = CraftingProjectID();
    if (id.isEmpty() || !m_services.recentFiles || !m_document)
        return;
    std::shared_ptr<cloud::IRecentFilesService> store = m_services.recentFiles;
    if (!hasElements()) {
        // An emptied canvas leaves no autosave behind.
        m_autoSaves->Post(id, [store, id] { store->DeleteAutoSaveFile(id); });
        return;
    }
    cloud::ProjectInformation info;
    info.FileUploadId = m_fileUploadId;
    const QString name = ProjectName();
    info.Name = name.isEmpty() ? Text("common_filename_untitled") : name;
    if (m_services.preferences && m_services.preferences->ContainsKey(FolderPathKey))
        info.FolderPath = FolderPath();
    info.modifiedDate = cloud::SidecarDateTime::FromMoment(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
    info.Type = QString::fromLatin1(ConstraintKeys::KYXType);
    info.IsSavedFile = false;
    // The canvas goes on with the document at once; the copy is written on the worker.
    std::shared_ptr<document::ICraftingDocument> copy = m_document->Clone();
    m_autoSaves->Post(id, [store, id, copy, info] { store->WriteWorkingPair(id, KyxBytes(*copy), info); });
}

void CraftingMachineCanvasPageViewModel::StoreLocalKYXFileDebounced(bool evenUnedited) {
    if (!m_document)
        return;
    const document::UndoRedoManager& history = m_document->UndoRedoManager();
    if (!evenUnedited && !history.UndoAvailable() && !history.RedoAvailable())
        return;
    const int generation = ++m_autoSaveCounter;
    m_autoSaveScheduled = true;
    QTimer::singleShot(AutoSaveDebounceMs, Qt::PreciseTimer, this, [this, generation] {
        if (generation == m_autoSaveCounter && m_autoSaveScheduled)
            StoreLocalKYXFile();
    });
}

void CraftingMachineCanvasPageViewModel::FlushAutoSave() {
    if (m_autoSaveScheduled) {
        ++m_autoSaveCounter;
        StoreLocalKYXFile();
    }
    m_autoSaves->Wait();
}

// ---- commands ----

void CraftingMachineCanvasPageViewModel::SaveClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileSave(); }));
}

void CraftingMachineCanvasPageViewModel::SaveAsClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileSaveAs(); }));
}

void CraftingMachineCanvasPageViewModel::OpenClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileOpen(); }));
}

void CraftingMachineCanvasPageViewModel::RenameClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileRename(); }));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::ExecuteIfNotBusy(std::function<QCoro::Task<bool>()> operation) {
    if (m_busy)
        co_return;
    m_busy = true;
    struct Clear {
        QPointer<CraftingMachineCanvasPageViewModel> self;
        ~Clear() {
            if (self)
                self->m_busy = false;
        }
    } clear{this};
    QCoro::Task<bool> running = operation();
    co_await running;
}

// ---- Save and Save As ----

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::OnFileSave() {
    SetIsSaving(true);
    // Only the file this editor's Save As chose is written over: a renamed
    // project's name never moves the target.
    if (m_hasDocumentBeenSaved && !ProjectName().isEmpty() && !FolderPath().isEmpty() && !m_savedFilePath.isEmpty()) {
        QCoro::Task<bool> saving = FileSaveUWP();
        const bool saved = co_await std::move(saving);
        co_return saved;
    }
    QCoro::Task<bool> saving = FileSaveAsUWP();
    const bool saved = co_await std::move(saving);
    co_return saved;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::OnFileSaveAs() {
    SetIsSaving(true);
    QCoro::Task<bool> saving = FileSaveAsUWP();
    const bool saved = co_await std::move(saving);
    co_return saved;
}

QCoro::Task<std::pair<std::optional<QString>, std::optional<QString>>>
CraftingMachineCanvasPageViewModel::SaveKYXFileToSelectedLocation(QString suggestedName) {
    using Location = std::pair<std::optional<QString>, std::optional<QString>>;
    if (!m_services.files || !m_document)
        co_return Location{};
    const QByteArray bytes = KyxBytes(*m_document);
    const std::shared_ptr<shell::IAppFileService> files = m_services.files;
    auto saving = files->SaveFile(bytes, suggestedName, KyxChoiceName, KyxChoices);
    const shell::SavedFileLocation location = co_await std::move(saving);
    if (!location.first || !location.second)
        co_return Location{};
    co_return location;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::FileSaveAsUWP() {
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    const QString suggestedName = ProjectName();
    auto choosing = SaveKYXFileToSelectedLocation(suggestedName);
    const auto [name, folder] = co_await std::move(choosing);
    if (!self)
        co_return false;
    if (!name || !folder) {
        SetIsSaving(false);
        co_return false;
    }
    FlushAutoSave();
    if (m_services.recentFiles)
        m_services.recentFiles->DeleteAutoSaveFile(CraftingProjectID());
    SetCraftingProjectID(cloud::ProjectStoreFolder::NewProjectId());
    SetFolderPath(*folder);
    SetProjectName(QFileInfo(*name).completeBaseName());
    m_fileUploadId.clear();
    m_savedFilePath = QDir(*folder).filePath(*name);
    auto storing = StoreAsNewRecentProject();
    co_await std::move(storing);
    if (!self)
        co_return true;
    m_hasDocumentBeenSaved = true;
    SetIsSaving(false);
    co_return true;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::FileSaveUWP() {
    // Every argument a named local: GCC 12 mishandles temporaries in an awaited call.
    const QFileInfo file(m_savedFilePath);
    const QString suffix = file.suffix();
    QString baseName = file.fileName();
    QString extension;
    if (!suffix.isEmpty()) {
        baseName = file.completeBaseName();
        extension = u'.' + suffix;
    }
    const QString folder = file.absolutePath();
    const QString text = QString::fromUtf8(KyxBytes(*m_document));
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    const std::shared_ptr<shell::IAppFileService> files = m_services.files;
    auto writing = files->SaveFile(text, folder, baseName, extension);
    const shell::FileSaveStatus status = co_await std::move(writing);
    if (!self)
        co_return false;
    if (status == shell::FileSaveStatus::Failed) {
        co_await SaveError();
        if (self)
            SetIsSaving(false);
        co_return false;
    }
    // Only a written file counts as saved: a file that went missing, or a
    // write that did not happen, asks where to save instead.
    if (status != shell::FileSaveStatus::Success) {
        QCoro::Task<bool> asking = FileSaveAsUWP();
        const bool saved = co_await std::move(asking);
        co_return saved;
    }
    QCoro::Task<bool> updating = UpdateFile();
    const bool uploaded = co_await std::move(updating);
    if (!self)
        co_return true;
    // The replaced vault copy goes only once the new one is there.
    const QString replaced = FileID();
    const std::shared_ptr<cloud::IVault2API> vault = m_services.vault;
    if (uploaded && !replaced.isEmpty() && vault) {
        auto deleting = vault->DeleteFile(replaced);
        co_await std::move(deleting);
    }
    co_return true;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::UpdateFile() {
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    FlushAutoSave();
    const QString replacedId = CraftingProjectID();
    const std::shared_ptr<cloud::IRecentFilesService> store = m_services.recentFiles;
    SetFileID(store ? store->GetRecentFileUploadId(replacedId) : QString());
    // The working pair is written again under the new id at once.
    if (store)
        store->DeleteAutoSaveFile(replacedId);
    SetCraftingProjectID(cloud::ProjectStoreFolder::NewProjectId());
    m_fileUploadId.clear();
    auto storing = StoreAsNewRecentProject();
    const bool uploaded = co_await std::move(storing);
    if (store)
        store->DeleteFile(replacedId);
    if (!self)
        co_return uploaded;
    m_hasDocumentBeenSaved = true;
    SetIsSaving(false);
    co_return uploaded;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::StoreAsNewRecentProject() {
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    const QString id = CraftingProjectID();
    const std::shared_ptr<cloud::IRecentFilesService> store = m_services.recentFiles;
    StoreLocalKYXFile();
    m_autoSaves->Wait();
    if (!store)
        co_return false;
    store->MoveToRecentFilesFolder(id);
    const std::shared_ptr<cloud::IVaultSynchronizeService> synchronizer = m_services.synchronizer;
    if (!synchronizer)
        co_return false;
    auto synchronizing = synchronizer->SynchronizeOnDemandAsync();
    const bool synchronized = co_await std::move(synchronizing);
    if (!synchronized)
        co_return false;
    const QString uploadId = store->GetRecentFileUploadId(id);
    if (self && CraftingProjectID() == id)
        m_fileUploadId = uploadId;
    co_return !uploadId.isEmpty();
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::SaveError() {
    if (!m_services.dialogs)
        co_return;
    const QString title = Text("crafting_save_kyx_error");
    const QString message = Text("common_label_try_again");
    const QString ok = Text("emb_btn_ok");
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_services.dialogs;
    co_await dialogs->DisplayAlertAsync(title, message, ok);
}

// ---- Rename ----

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::OnFileRename() {
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    const QString initial = ProjectName();
    std::optional<QString> name;
    do {
        auto asking = GetRenameText(initial);
        name = co_await std::move(asking);
        if (!self || !name)
            co_return false;
    } while (name->isEmpty());
    SetProjectName(*name);
    StoreLocalKYXFile();
    m_autoSaves->Wait();
    m_hasDocumentBeenSaved = true;
    co_return true;
}

QCoro::Task<std::optional<QString>> CraftingMachineCanvasPageViewModel::GetRenameText(QString initial) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_services.dialogs;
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

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::OnFileOpen() {
    if (!m_services.openPicker || !m_services.navigation)
        co_return false;
    const std::optional<QString> path = m_services.openPicker->PickOpenFile(KyxChoiceName, KyxChoices);
    if (!path)
        co_return false;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        co_await OpenError(false);
        co_return false;
    }
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    QFuture<ReadKyx> reading = QtConcurrent::run(&ReadKyxDocument, file.readAll());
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
    auto asking = AskAboutUnsavedWork(*this, m_services.recentFiles);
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
    const std::shared_ptr<shell::INavigationService> navigation = m_services.navigation;
    const shell::NavigationResult result =
        co_await navigation->NavigateAsync(EditorPage, parameters);
    co_return result.Success;
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OpenError(bool newerVersion) {
    if (!m_services.dialogs)
        co_return;
    const QString title = Text("crafting_open_kyx_error");
    const char* messageKey = "crafting_file_is_not_kyx";
    if (newerVersion)
        messageKey = "crafting_file_is_newer_kyx";
    const QString message = Text(messageKey);
    const QString ok = Text("emb_btn_ok");
    co_await m_services.dialogs->DisplayAlertAsync(title, message, ok);
}

void CraftingMachineCanvasPageViewModel::SetIsSaving(bool value) {
    SetProperty(m_isSaving, value, &CraftingMachineCanvasPageViewModel::IsSavingChanged);
}

} // namespace editor
