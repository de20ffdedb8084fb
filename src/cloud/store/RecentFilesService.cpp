#include "cloud/store/RecentFilesService.h"

#include "cloud/files/CardDates.h"
#include "cloud/files/KyxReading.h"
#include "cloud/files/OpenFileService.h"
#include "cloud/store/StoreFiles.h"
#include "core/IClock.h"
#include "document/CraftingDocument.h"
#include "document/KyxThumbnailHelper.h"
#include "document/kyx/DrawingFileDetection.h"
#include "shell/II18n.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/platform/FreeFileName.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace cloud {
namespace {

using models::vault::FileDetails;
using models::vault::VaultSearchResult;

const QString KyxType = QStringLiteral("kyx");
const QString UntitledKey = QStringLiteral("common_filename_untitled");
// The kyx document symbol of the icon font.
const QString KyxDesignSymbol = QStringLiteral(u"\uEA32");
const QString NotKyxHint = QStringLiteral("File is not in the KYX file format");
const QString NewerHint = QStringLiteral("File is a newer version of KYX which cannot be loaded");
const QString KeptHint = QStringLiteral("The work of your last session, \"{0}\", does not open: {1}. It is kept at {2}");
const QString OwnCardHint = QStringLiteral("The unsaved work of your last session is now a card of its own: the newest \"{0}\".");
const QString DetailsReopenedHint = QStringLiteral(
    "The details kept with the work of your last session do not read. The work itself is whole and opens as \"{0}\".");
const QString DetailsOwnCardHint =
    QStringLiteral("The details kept with the unsaved work of your last session do not read. The work itself is whole "
                   "and is now a card of its own: the newest \"{0}\".");

// File names directly in a folder, in the order the file system gives them.
QStringList FileNames(const QString& folder) {
    QStringList names;
    std::error_code error;
    std::filesystem::directory_iterator it(QFile::encodeName(folder).toStdString(), error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_regular_file(kindError))
            names << QFile::decodeName(QByteArray::fromStdString(it->path().filename().string()));
    }
    if (error)
        throw StoreFileError(QStringLiteral("Cannot list %1: %2")
                                 .arg(QDir::toNativeSeparators(folder), QString::fromStdString(error.message()))
                                 .toStdString());
    return names;
}

// The id of "<id><extension>", none for other names.
std::optional<QString> IdOf(const QString& fileName, const QString& extension) {
    if (!fileName.endsWith(extension, Qt::CaseSensitive))
        return std::nullopt;
    const QString stem = fileName.chopped(extension.size());
    if (!ProjectStoreFolder::IsProjectId(stem))
        return std::nullopt;
    return stem;
}

} // namespace

RecentFilesService::RecentFilesService(std::shared_ptr<shell::IPageDialogService> dialog,
                                       std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                                       std::shared_ptr<shell::II18n> i18n, RecentFilesContext context)
    : _dialog(std::move(dialog)), _lastUsedColors(std::move(lastUsedColors)), _i18n(std::move(i18n)),
      m_context(std::move(context)), m_folder(m_context.rootFolder) {}

QString RecentFilesService::GetUntitledFileName() const {
    return _i18n ? _i18n->GetString(UntitledKey) : QStringLiteral("untitled");
}

bool RecentFilesService::HasAutoSaveFile(const QString& fileId) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(fileId);
    return document && StoreFiles::Exists(*document);
}

QString RecentFilesService::GetAutoSaveFilePath(const QString& fileId) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(fileId);
    if (!document || !StoreFiles::Exists(*document))
        return {};
    return QFileInfo(*document).absoluteFilePath();
}

QString RecentFilesService::GetAutoSaveFileName(const QString& fileId) {
    const auto oneOwner = OneOwner();
    const std::optional<ProjectInformation> info = WorkingSidecarAsFarAsItReads(fileId);
    if (!info)
        return GetUntitledFileName();
    return info->Name.value_or(QString());
}

ProjectInformation RecentFilesService::GetAutoSaveFileInfo(const QString& fileId) {
    const auto oneOwner = OneOwner();
    if (std::optional<ProjectInformation> info = WorkingSidecarAsFarAsItReads(fileId))
        return std::move(*info);
    ProjectInformation untitled;
    untitled.Name = GetUntitledFileName();
    return untitled;
}

void RecentFilesService::DeleteAutoSaveFile(const QString& fileID) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(fileID);
    if (!document)
        return;
    StoreFiles::RemoveIfExists(*document);
    StoreFiles::RemoveIfExists(*m_folder.WorkingSidecar(fileID));
}

bool RecentFilesService::ChangeAutoSaveFileID(const QString& fileID, const QString& newFileID) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(fileID);
    const auto newDocument = m_folder.WorkingDocument(newFileID);
    if (!document || !newDocument || !StoreFiles::Exists(*document))
        return false;
    StoreFiles::MoveReplacing(*document, *newDocument);
    const QString sidecar = *m_folder.WorkingSidecar(fileID);
    if (StoreFiles::Exists(sidecar))
        StoreFiles::MoveReplacing(sidecar, *m_folder.WorkingSidecar(newFileID));
    return true;
}

bool RecentFilesService::MoveToRecentFilesFolder(const QString& projectID) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(projectID);
    if (!document || !StoreFiles::Exists(*document))
        return false;
    StoreFiles::EnsureFolder(m_folder.Recent());
    // Document first: a kill between the two leaves a root sidecar beside a
    // recent document, which RepairStore moves after it.
    const std::optional<PendingUpload> pending = PendingUploadOf(*m_folder.RecentSidecar(projectID));
    StoreFiles::MoveReplacing(*document, *m_folder.RecentDocument(projectID));
    const QString sidecar = *m_folder.WorkingSidecar(projectID);
    if (!StoreFiles::Exists(sidecar))
        return true;
    // A newer autosave of a project whose new vault file may have arrived
    // unseen keeps the marker, or its next upload would be a second copy.
    if (pending) {
        std::optional<ProjectInformation> info;
        try {
            info = ReadSidecar(sidecar);
        } catch (const StoreFileError&) {
            // moved as it is below
        }
        if (info && !info->pendingUpload && info->FileUploadId.value_or(QString()).isEmpty()) {
            info->pendingUpload = pending;
            WriteSidecar(*m_folder.RecentSidecar(projectID), std::move(*info));
            StoreFiles::RemoveIfExists(sidecar);
            return true;
        }
    }
    StoreFiles::MoveReplacing(sidecar, *m_folder.RecentSidecar(projectID));
    return true;
}

QString RecentFilesService::SetWorkingPairAside(const QString& projectID) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(projectID);
    if (!document || !StoreFiles::Exists(*document) || KeptAsideForNotReading(projectID))
        return {};
    const bool taken = StoreFiles::Exists(*m_folder.RecentDocument(projectID)) ||
                       StoreFiles::Exists(*m_folder.RecentSidecar(projectID));
    const QString id = taken ? ProjectStoreFolder::NewProjectId() : projectID;
    const bool unread = RecoverWorkingSidecar(projectID).has_value();
    const QString name = WorkingPairName(projectID);
    MoveWorkingPairAs(projectID, id, [](ProjectInformation& info) {
        info.FileUploadId.reset();
        info.pendingUpload.reset();
        info.lastSynchronized.reset();
        info.workingCopyOf.reset();
    });
    m_workNotices.push_back(unread ? DetailsUnreadNotice(name, false) : OwnCardNotice(name));
    return id;
}

QString RecentFilesService::SaveAutoSaveFile(const QString& projectName, const QDateTime& modifiedDateTime,
                                             const QString& fileID) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(fileID);
    if (!document || !StoreFiles::Exists(*document))
        return {};
    const QString newId = ProjectStoreFolder::NewProjectId();
    MoveWorkingPairAs(fileID, newId, [&](ProjectInformation& info) {
        info.Name = projectName;
        info.modifiedDate = LocalTime(modifiedDateTime);
    });
    return newId;
}

void RecentFilesService::MoveWorkingPairAs(const QString& fileID, const QString& id,
                                           const std::function<void(ProjectInformation&)>& change) {
    const QString sidecar = *m_folder.WorkingSidecar(fileID);
    // One that does not read moves with what of it reads.
    std::optional<ProjectInformation> info = RecoverWorkingSidecar(fileID);
    if (!info && StoreFiles::Exists(sidecar))
        info = ReadSidecar(sidecar);
    if (info)
        change(*info);
    StoreFiles::EnsureFolder(m_folder.Recent());
    // The changed sidecar first, then the document, then the old sidecar goes:
    // no root pair under a new id ever exists, and until the document moves
    // the project stays whole under its old id.
    if (info)
        WriteSidecar(*m_folder.RecentSidecar(id), *info);
    StoreFiles::MoveReplacing(*m_folder.WorkingDocument(fileID), *m_folder.RecentDocument(id));
    StoreFiles::RemoveIfExists(sidecar);
}

QString RecentFilesService::GetRecentFileUploadId(const QString& fileId) {
    const auto oneOwner = OneOwner();
    const auto sidecar = m_folder.RecentSidecar(fileId);
    if (!sidecar || !StoreFiles::Exists(*sidecar))
        return {};
    const std::optional<QString> uploadId = ReadSidecar(*sidecar).FileUploadId;
    return uploadId ? *uploadId : QString();
}

std::optional<ProjectInformation> RecentFilesService::GetRecentFileInfo(const QString& fileId) {
    const auto oneOwner = OneOwner();
    const auto sidecar = m_folder.RecentSidecar(fileId);
    if (!sidecar || !StoreFiles::Exists(*sidecar))
        return std::nullopt;
    return ReadSidecar(*sidecar);
}

std::vector<std::pair<QString, ProjectInformation>> RecentFilesService::ReadRecentSidecars() {
    std::vector<std::pair<QString, ProjectInformation>> sidecars;
    if (!QFileInfo(m_folder.Recent()).isDir())
        return sidecars;
    for (const QString& name : FileNames(m_folder.Recent())) {
        const auto id = IdOf(name, ProjectStoreFolder::SidecarExtension);
        if (!id)
            continue;
        try {
            sidecars.emplace_back(*id, ReadSidecar(*m_folder.RecentSidecar(*id)));
        } catch (const StoreFileError& error) {
            Report(QStringLiteral("A recent project is left out: %1").arg(QString::fromStdString(error.what())));
        }
    }
    return sidecars;
}

QStringList RecentFilesService::TakeOverEarlierSaves(const QString& fileId, const QString& folder,
                                                     const QString& name) {
    const auto oneOwner = OneOwner();
    const auto sidecar = m_folder.RecentSidecar(fileId);
    if (!sidecar || !StoreFiles::Exists(*sidecar) || folder.isEmpty() || name.isEmpty())
        return {};
    ProjectInformation info = ReadSidecar(*sidecar);
    // Another account's saves and vault copies are not this one's to take;
    // work without an owner is the last account's.
    const QString owner = OwnerOf(info);
    std::vector<std::pair<QString, ProjectInformation>> earlier;
    for (auto& [id, other] : ReadRecentSidecars()) {
        const QString otherOwner = OwnerOf(other);
        if (id != fileId && other.Name.value_or(QString()) == name &&
            ProjectStoreFolder::SameUserFolder(other.FolderPath.value_or(QString()), folder) &&
            (otherOwner.isEmpty() || owner.isEmpty() || otherOwner.compare(owner, Qt::CaseInsensitive) == 0))
            earlier.emplace_back(id, std::move(other));
    }
    if (earlier.empty())
        return {};
    // A save made before any account was known here is the file's owner's.
    if (owner.isEmpty()) {
        const auto owned = std::find_if(earlier.begin(), earlier.end(), [](const auto& entry) {
            return !entry.second.ownerId.value_or(QString()).isEmpty();
        });
        if (owned != earlier.end()) {
            info.ownerId = owned->second.ownerId;
            WriteSidecar(*sidecar, info);
        }
    }
    std::stable_sort(earlier.begin(), earlier.end(), [](const auto& a, const auto& b) {
        return a.second.modifiedDate.Ticks() > b.second.modifiedDate.Ticks();
    });
    if (info.FileUploadId.value_or(QString()).isEmpty() && !info.pendingUpload) {
        const auto uploaded = std::find_if(earlier.begin(), earlier.end(), [](const auto& entry) {
            return !entry.second.FileUploadId.value_or(QString()).isEmpty();
        });
        const auto pending = std::find_if(earlier.begin(), earlier.end(),
                                          [](const auto& entry) { return entry.second.pendingUpload.has_value(); });
        if (uploaded != earlier.end()) {
            info.FileUploadId = uploaded->second.FileUploadId;
            WriteSidecar(*sidecar, std::move(info));
        } else if (pending != earlier.end()) {
            info.pendingUpload = pending->second.pendingUpload;
            WriteSidecar(*sidecar, std::move(info));
        }
    }
    // Only now that the newer save holds what they knew.
    QStringList deleted;
    for (const auto& entry : earlier) {
        DeleteFile(entry.first);
        deleted << entry.first;
    }
    return deleted;
}

std::optional<FileOfVaultCopy> RecentFilesService::FindFileOfVaultCopy(const QString& uploadId) {
    const auto oneOwner = OneOwner();
    if (uploadId.isEmpty())
        return std::nullopt;
    std::optional<FileOfVaultCopy> found;
    std::int64_t newest = 0;
    for (const auto& [id, info] : ReadRecentSidecars()) {
        if (info.FileUploadId.value_or(QString()) != uploadId || (found && info.modifiedDate.Ticks() <= newest))
            continue;
        found = FileOfVaultCopy{id, info.FolderPath.value_or(QString()), info.Name.value_or(QString())};
        newest = info.modifiedDate.Ticks();
    }
    return found;
}

QStringList RecentFilesService::ProjectsSavedAs(const QString& folder, const QString& name) {
    const auto oneOwner = OneOwner();
    QStringList ids;
    for (const auto& [id, info] : ReadRecentSidecars()) {
        if (!name.isEmpty() && info.Name.value_or(QString()) == name &&
            ProjectStoreFolder::SameUserFolder(info.FolderPath.value_or(QString()), folder))
            ids << id;
    }
    return ids;
}

std::vector<RecentCraftingFile> RecentFilesService::GetRecentCraftingFiles() {
    const auto oneOwner = OneOwner();
    StoreFiles::EnsureFolder(m_folder.Recent());
    std::vector<RecentCraftingFile> files;
    for (const QString& name : FileNames(m_folder.Recent())) {
        if (const auto id = IdOf(name, ProjectStoreFolder::DocumentExtension))
            files.push_back({QFileInfo(*m_folder.RecentDocument(*id)).absoluteFilePath(),
                             QFileInfo(*m_folder.RecentSidecar(*id)).absoluteFilePath()});
    }
    return files;
}

std::vector<RecentFilesService::RecentProject> RecentFilesService::ReadRecentProjects() {
    std::vector<RecentProject> projects;
    for (RecentCraftingFile& files : GetRecentCraftingFiles()) {
        RecentProject project{files, QFileInfo(files.filename).completeBaseName(), std::nullopt};
        if (StoreFiles::Exists(files.projectInfo)) {
            try {
                project.info = ReadSidecar(files.projectInfo);
            } catch (const StoreFileError& error) {
                Report(QStringLiteral("A recent project is left out: %1").arg(QString::fromStdString(error.what())));
                continue;
            }
        }
        projects.push_back(std::move(project));
    }
    return projects;
}

void RecentFilesService::RenameFile(const QString& fileId, const QString& newName, const QDateTime& modifiedDateTime) {
    const auto oneOwner = OneOwner();
    const auto sidecar = m_folder.RecentSidecar(fileId);
    if (!sidecar || !StoreFiles::Exists(*sidecar))
        return;
    ProjectInformation info = ReadSidecar(*sidecar);
    info.Name = newName;
    info.modifiedDate = LocalTime(modifiedDateTime);
    WriteSidecar(*sidecar, std::move(info));
}

void RecentFilesService::DeleteFile(const QString& fileId) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.RecentDocument(fileId);
    if (!document)
        return;
    StoreFiles::RemoveIfExists(*document);
    StoreFiles::RemoveIfExists(*m_folder.RecentSidecar(fileId));
}

void RecentFilesService::UpdateFileAsSynchronized(const QString& fileId, const QString& fileUploadId) {
    const auto oneOwner = OneOwner();
    const auto sidecar = m_folder.RecentSidecar(fileId);
    if (!sidecar)
        return;
    ProjectInformation info = StoreFiles::Exists(*sidecar) ? ReadSidecar(*sidecar) : ProjectInformation{};
    info.lastSynchronized = LocalNow();
    info.FileUploadId = fileUploadId;
    info.pendingUpload.reset();
    StoreFiles::EnsureFolder(m_folder.Recent());
    WriteSidecar(*sidecar, std::move(info));
}

void RecentFilesService::RecordStaleUpload(const QString& fileId, const QString& fileUploadId) {
    const auto oneOwner = OneOwner();
    std::optional<ProjectInformation> info = SidecarBesideDocument(fileId);
    if (!info)
        return;
    info->lastSynchronized.reset();
    info->FileUploadId = fileUploadId;
    info->pendingUpload.reset();
    WriteSidecar(*m_folder.RecentSidecar(fileId), std::move(*info));
}

void RecentFilesService::RecordUploadAttempt(const QString& fileId, const PendingUpload& pending) {
    const auto oneOwner = OneOwner();
    std::optional<ProjectInformation> info = SidecarBesideDocument(fileId);
    if (!info)
        return;
    info->pendingUpload = pending;
    WriteSidecar(*m_folder.RecentSidecar(fileId), std::move(*info));
}

std::optional<ProjectInformation> RecentFilesService::SidecarBesideDocument(const QString& fileId) const {
    const auto sidecar = m_folder.RecentSidecar(fileId);
    if (!sidecar)
        return std::nullopt;
    if (StoreFiles::Exists(*sidecar))
        return ReadSidecar(*sidecar);
    if (!StoreFiles::Exists(*m_folder.RecentDocument(fileId)))
        return std::nullopt;
    // Lists the project as it was listed without one.
    ProjectInformation info;
    info.Name = GetUntitledFileName();
    info.Type = KyxType;
    return info;
}

QCoro::Task<> RecentFilesService::SaveTextToClipDataFile(QString textToSave) {
    {
        const auto oneOwner = OneOwner();
        StoreFiles::EnsureFolder(m_folder.Root());
        StoreFiles::WriteAtomically(m_folder.Clipboard(), textToSave.toUtf8());
    }
    const std::shared_ptr<core::IClock> clock = m_context.clock;
    co_await clock->sleepFor(std::chrono::milliseconds(5));
}

bool RecentFilesService::CanPaste() { return StoreFiles::Exists(m_folder.Clipboard()); }

QString RecentFilesService::GetTextFromClipDataFile() {
    const auto oneOwner = OneOwner();
    if (!CanPaste())
        return {};
    return QString::fromUtf8(StoreFiles::ReadAll(m_folder.Clipboard()));
}

VaultSearchResult RecentFilesService::GetRecentFilesAsVaultSearchResult() {
    const auto oneOwner = OneOwner();
    VaultSearchResult result;
    for (RecentProjectRecord& record : GetRecentProjectRecords())
        result.results.push_back(std::move(record.file));
    return result;
}

std::vector<RecentProjectRecord> RecentFilesService::GetRecentProjectRecords() {
    const auto oneOwner = OneOwner();
    std::vector<RecentProjectRecord> records;
    for (RecentProject& project : ReadRecentProjects()) {
        FileDetails file;
        file.id = project.id;
        file.ThumbnailURL = project.files.filename;
        file.FilePath = project.files.filename;
        if (project.info) {
            const ProjectInformation& info = *project.info;
            file.uploadResultId = info.FileUploadId.value_or(QString());
            file.name = info.Name.value_or(QString());
            file.FolderPath = info.FolderPath.value_or(QString());
            file.lastModified = info.modifiedDate.ToQDateTime();
            if (info.lastSynchronized)
                file.lastSynchronized = info.lastSynchronized->ToQDateTime();
            file.FileType = info.Type.value_or(KyxType);
        } else {
            file.uploadResultId = QString();
            file.name = GetUntitledFileName();
            file.lastModified = SidecarDateTime().ToQDateTime();
            file.FileType = KyxType;
        }
        file.FileName = file.name;
        records.push_back({std::move(file), std::move(project.info)});
    }
    return records;
}

QCoro::Task<std::vector<std::unique_ptr<FileCardViewModel>>> RecentFilesService::GetLocalFiles() {
    struct Row {
        FileDetails file;
        SidecarDateTime modified;
    };
    std::vector<Row> rows;
    std::unique_lock<std::recursive_mutex> oneOwner(m_mutex);
    // Before any account was known here every card is shown, as before.
    const QString account = AccountOfWork().value_or(QString());
    for (const RecentProject& project : ReadRecentProjects()) {
        if (!account.isEmpty() && !BelongsToAccount(project.info, account))
            continue;
        Row row;
        row.file.id = project.id;
        row.file.ThumbnailURL = project.files.filename;
        if (project.info) {
            row.file.name = project.info->Name.value_or(QString());
            row.file.FolderPath = project.info->FolderPath.value_or(QString());
            row.modified = project.info->modifiedDate;
        } else {
            row.file.name = GetUntitledFileName();
        }
        row.file.lastModified = row.modified.ToQDateTime();
        rows.push_back(std::move(row));
    }
    // Oldest first, stable, then reversed: of two equal dates the one listed later comes first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.modified.Ticks() < b.modified.Ticks(); });
    std::reverse(rows.begin(), rows.end());
    std::vector<std::unique_ptr<FileCardViewModel>> cards;
    for (const Row& row : rows)
        cards.push_back(CreateFileCardFromSearchResult(row.file));
    oneOwner.unlock(); // never held across the wait
    const std::shared_ptr<core::IClock> clock = m_context.clock;
    co_await clock->sleepFor(std::chrono::seconds(1));
    co_return cards;
}

std::unique_ptr<FileCardViewModel> RecentFilesService::CreateFileCardFromSearchResult(const FileDetails& file) {
    auto card = std::make_unique<FileCardViewModel>();
    card->SetIsSupported(true);
    card->SetFileId(file.id);
    if (const auto thumbnail = convertToImageSource(file.ThumbnailURL))
        card->SetImageSource(*thumbnail);
    card->SetTitle(file.name);
    card->SetFolderPath(file.FolderPath);
    card->SetModifiedDateTime(CardDates::MonthDayYearTime(file.lastModified.date(), file.lastModified.time()));
    card->SetIsSelected(false);
    card->SetDesignSymbol(KyxDesignSymbol);
    card->SetSource(Source::Local);
    return card;
}

std::optional<shell::ImageSource> RecentFilesService::convertToImageSource(const QString& path) {
    std::ifstream stream(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!stream)
        return std::nullopt;
    const auto thumbnail = document::KyxThumbnailHelper::ExtractPngThumbnailFromKyxStream(stream);
    if (!thumbnail)
        return std::nullopt;
    return shell::ImageSource::Publish(QByteArray(reinterpret_cast<const char*>(thumbnail->png.data()),
                                                  qsizetype(thumbnail->png.size())));
}

QCoro::Task<> RecentFilesService::OpenInCanvas(std::shared_ptr<shell::INavigationService> navigation,
                                               QString navigationTarget, QString filepath, QString filename,
                                               QString folderPath, std::shared_ptr<shell::IPageDialogService> dialogs) {
    if (!dialogs)
        dialogs = _dialog;
    std::ifstream stream(QFile::encodeName(filepath).toStdString(), std::ios::binary);
    if (!stream)
        throw StoreFileError(QStringLiteral("Cannot open %1").arg(QDir::toNativeSeparators(filepath)).toStdString());
    // A working pair reopened (the work of the last run): the editor keeps
    // writing it under its id, so the pair goes with the project's next save,
    // and it knows the vault copy the pair's design belongs to.
    QString projectId;
    QString vaultFileId;
    const QFileInfo opened(filepath);
    const QString stem = opened.completeBaseName();
    std::unique_lock<std::recursive_mutex> oneOwner(m_mutex);
    if (const auto document = m_folder.WorkingDocument(stem);
        document && opened.fileName() == stem + ProjectStoreFolder::DocumentExtension &&
        QFileInfo(*document).absoluteFilePath() == opened.absoluteFilePath()) {
        projectId = stem;
        try {
            if (const std::optional<ProjectInformation> info = WorkingSidecarAsFarAsItReads(stem))
                vaultFileId = info->workingCopyOf.value_or(info->FileUploadId.value_or(QString()));
        } catch (const StoreFileError& error) {
            Report(QString::fromStdString(error.what())); // the work opens all the same
        }
    }
    oneOwner.unlock(); // the reading and the open wait: the store is free meanwhile
    OpenFileService opener(std::move(navigation), dialogs, _lastUsedColors, _i18n);
    if (projectId.isEmpty()) {
        co_await opener.OpenKYX(navigationTarget, stream, filename, folderPath, vaultFileId, projectId);
        co_return;
    }
    // Recovered work is read here: work that does not open is kept aside
    // where the user is told, never taken up as a project to upload.
    std::shared_ptr<document::CraftingDocument> read;
    shell::LanguageKeys reason = shell::LanguageKeys::crafting_file_is_not_kyx;
    if (document::DrawingFileDetection::DetectVectorFormat(stream) == document::EVectorFormat::kyx) {
        const KyxReading::ReadKyx reading = co_await KyxReading::ReadOffThread(stream);
        reading.RaiseFault();
        read = reading.document;
        if (reading.newerVersion)
            reason = shell::LanguageKeys::crafting_file_is_newer_kyx;
    }
    const QString name = filename.isEmpty() ? GetUntitledFileName() : filename;
    if (read) {
        // Whole work whose sidecar does not read opens all the same, with what of it reads.
        bool unread = false;
        oneOwner.lock();
        try {
            unread = RecoverWorkingSidecar(projectId).has_value();
        } catch (const StoreFileError& error) {
            Report(QString::fromStdString(error.what()));
        }
        oneOwner.unlock();
        co_await opener.OpenReadKYX(navigationTarget, read, filename, folderPath, vaultFileId, projectId);
        if (unread) {
            auto telling = TellOfWork(dialogs, {DetailsUnreadNotice(name, true)});
            co_await std::move(telling);
        }
        co_return;
    }
    stream.close();
    oneOwner.lock();
    const QString kept = SetDamagedWorkAside(projectId, filename);
    oneOwner.unlock();
    std::vector<WorkNotice> notices{KeptAsideNotice(name, reason, kept)};
    auto telling = TellOfWork(dialogs, std::move(notices));
    co_await std::move(telling);
}

bool RecentFilesService::KeptAsideForNotReading(const QString& projectId) {
    const QString document = *m_folder.WorkingDocument(projectId);
    shell::LanguageKeys reason = shell::LanguageKeys::crafting_file_is_not_kyx;
    {
        std::ifstream stream(QFile::encodeName(document).toStdString(), std::ios::binary);
        if (stream && document::DrawingFileDetection::DetectVectorFormat(stream) == document::EVectorFormat::kyx) {
            const KyxReading::ReadKyx reading = KyxReading::Read(stream);
            if (reading.document)
                return false;
            if (reading.newerVersion)
                reason = shell::LanguageKeys::crafting_file_is_newer_kyx;
        }
    }
    const QString name = WorkingPairName(projectId);
    const QString kept = SetDamagedWorkAside(projectId, name);
    m_workNotices.push_back(KeptAsideNotice(name, reason, kept));
    return true;
}

QString RecentFilesService::WorkingPairName(const QString& projectId) {
    QString name;
    try {
        name = GetAutoSaveFileName(projectId);
    } catch (const StoreFileError& error) {
        Report(QString::fromStdString(error.what()));
    }
    return name.isEmpty() ? GetUntitledFileName() : name;
}

WorkNotice RecentFilesService::KeptAsideNotice(const QString& name, shell::LanguageKeys why, const QString& kept) const {
    if (!_i18n)
        return {};
    namespace Ext = shell::II18nExtensions;
    const QString reason = why == shell::LanguageKeys::crafting_file_is_newer_kyx ? Ext::GetString2(*_i18n, why, NewerHint)
                                                                                  : Ext::GetString2(*_i18n, why, NotKyxHint);
    return {Ext::GetString2(*_i18n, shell::LanguageKeys::crafting_open_kyx_error),
            Ext::GetStringFormat(*_i18n, shell::LanguageKeys::crafting_recovered_work_does_not_open, KeptHint,
                                 {name, reason, kept}),
            Ext::GetString2(*_i18n, shell::LanguageKeys::emb_btn_ok)};
}

WorkNotice RecentFilesService::DetailsUnreadNotice(const QString& name, bool reopened) const {
    if (!_i18n)
        return {};
    namespace Ext = shell::II18nExtensions;
    const QString message =
        reopened ? Ext::GetStringFormat(*_i18n, shell::LanguageKeys::crafting_recovered_work_details_unread,
                                        DetailsReopenedHint, {name})
                 : Ext::GetStringFormat(*_i18n, shell::LanguageKeys::home_recovered_work_details_unread,
                                        DetailsOwnCardHint, {name});
    return {QString(), message, Ext::GetString2(*_i18n, shell::LanguageKeys::emb_btn_ok)};
}

WorkNotice RecentFilesService::OwnCardNotice(const QString& name) const {
    if (!_i18n)
        return {};
    namespace Ext = shell::II18nExtensions;
    return {QString(), Ext::GetStringFormat(*_i18n, shell::LanguageKeys::home_recovered_work_own_card, OwnCardHint, {name}),
            Ext::GetString2(*_i18n, shell::LanguageKeys::emb_btn_ok)};
}

std::vector<WorkNotice> RecentFilesService::TakeWorkNotices() {
    const auto oneOwner = OneOwner();
    return std::exchange(m_workNotices, {});
}

QCoro::Task<> TellOfWork(std::shared_ptr<shell::IPageDialogService> dialogs, std::vector<WorkNotice> notices) {
    if (!dialogs)
        co_return;
    for (const WorkNotice& notice : notices) {
        if (notice.message.isEmpty())
            continue;
        auto telling = dialogs->DisplayAlertAsync(notice.title, notice.message, notice.button);
        co_await std::move(telling);
    }
}

QString RecentFilesService::SetAsidePath(const QString& name, const QString& extension) const {
    StoreFiles::EnsureFolder(m_folder.SetAside());
    // The name as the file's, made safe for one folder.
    QString stem = name.isEmpty() ? GetUntitledFileName() : name.left(100);
    stem.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    stem.remove(QChar(0));
    if (stem.startsWith(QLatin1Char('.')))
        stem.prepend(QLatin1Char('_'));
    const QDir folder(m_folder.SetAside());
    return shell::FreeFileName(folder, stem, extension, StoreFiles::Exists);
}

QString RecentFilesService::SetDamagedWorkAside(const QString& projectId, const QString& name) {
    const QString document = *m_folder.WorkingDocument(projectId);
    try {
        const QString target = SetAsidePath(name, ProjectStoreFolder::DocumentExtension);
        StoreFiles::MoveReplacing(document, target);
        StoreFiles::RemoveIfExists(*m_folder.WorkingSidecar(projectId));
        return QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    } catch (const StoreFileError& error) {
        Report(QStringLiteral("Work that does not open stays where it was: %1").arg(QString::fromStdString(error.what())));
        return QDir::toNativeSeparators(QFileInfo(document).absoluteFilePath());
    }
}

void RecentFilesService::WriteWorkingPair(const QString& fileId, const QByteArray& kyx, ProjectInformation info) {
    const auto oneOwner = OneOwner();
    const auto document = m_folder.WorkingDocument(fileId);
    if (!document)
        return;
    StoreFiles::EnsureFolder(m_folder.Root());
    StoreFiles::WriteAtomically(*document, kyx);
    WriteSidecar(*m_folder.WorkingSidecar(fileId), std::move(info));
}

void RecentFilesService::RepairStore(const QString& openProjectId) {
    const auto oneOwner = OneOwner();
    if (!QFileInfo(m_folder.Root()).isDir())
        return;
    const QStringList rootNames = FileNames(m_folder.Root());
    for (const QString& name : rootNames) {
        if (StoreFiles::IsLeftoverTemporary(name))
            StoreFiles::RemoveIfExists(QDir(m_folder.Root()).filePath(name));
        else if (const auto id = IdOf(name, ProjectStoreFolder::DocumentExtension);
                 id && *id != openProjectId && !KeptAsideForNotReading(*id)) {
            // Work that was not reopened: a card of its own unless its project has one.
            const bool ownCard = !StoreFiles::Exists(*m_folder.RecentDocument(*id));
            const bool unread = RecoverWorkingSidecar(*id).has_value();
            const QString pairName = WorkingPairName(*id);
            KeepCopyApart(*id);
            MoveToRecentFilesFolder(*id);
            if (unread)
                m_workNotices.push_back(DetailsUnreadNotice(pairName, false));
            else if (ownCard)
                m_workNotices.push_back(OwnCardNotice(pairName));
        }
    }
    for (const QString& name : rootNames) {
        const auto id = IdOf(name, ProjectStoreFolder::SidecarExtension);
        const auto sidecar = id ? m_folder.WorkingSidecar(*id) : std::nullopt;
        if (!sidecar || !StoreFiles::Exists(*sidecar) || StoreFiles::Exists(*m_folder.WorkingDocument(*id)))
            continue;
        // A move cut in two: the document is already among the recent projects.
        if (StoreFiles::Exists(*m_folder.RecentDocument(*id)))
            StoreFiles::MoveReplacing(*sidecar, *m_folder.RecentSidecar(*id));
        else
            StoreFiles::RemoveIfExists(*sidecar);
    }
    if (QFileInfo(m_folder.Recent()).isDir()) {
        for (const QString& name : FileNames(m_folder.Recent())) {
            if (StoreFiles::IsLeftoverTemporary(name))
                StoreFiles::RemoveIfExists(QDir(m_folder.Recent()).filePath(name));
        }
    }
}

void RecentFilesService::KeepCopyApart(const QString& id) {
    const QString sidecar = *m_folder.WorkingSidecar(id);
    if (!StoreFiles::Exists(sidecar))
        return;
    std::optional<ProjectInformation> info;
    try {
        info = ReadSidecar(sidecar);
    } catch (const StoreFileError&) {
        return; // moved as it is
    }
    if (info->FileUploadId.value_or(QString()).isEmpty())
        return;
    if (info->workingCopyOf.value_or(QString()).isEmpty())
        info->workingCopyOf = info->FileUploadId;
    info->FileUploadId.reset();
    WriteSidecar(sidecar, std::move(*info));
}

std::optional<PendingUpload> RecentFilesService::PendingUploadOf(const QString& path) const {
    if (!StoreFiles::Exists(path))
        return std::nullopt;
    try {
        return ReadSidecar(path).pendingUpload;
    } catch (const StoreFileError&) {
        return std::nullopt;
    }
}

ProjectInformation RecentFilesService::SalvagedWorkingSidecar(const QString& projectId, const QByteArray& text) const {
    ProjectInformation info = ProjectInformation::Salvage(text, m_context.localZone);
    if (info.Name.value_or(QString()).isEmpty())
        info.Name = GetUntitledFileName();
    // The autosave wrote the document last: its time is the work's.
    if (info.modifiedDate.IsMinimum()) {
        const QDateTime written = QFileInfo(*m_folder.WorkingDocument(projectId)).lastModified();
        if (written.isValid())
            info.modifiedDate = LocalTime(written);
    }
    return info;
}

std::optional<ProjectInformation> RecentFilesService::WorkingSidecarAsFarAsItReads(const QString& projectId) const {
    const auto sidecar = m_folder.WorkingSidecar(projectId);
    if (!sidecar || !StoreFiles::Exists(*sidecar))
        return std::nullopt;
    const QByteArray text = StoreFiles::ReadAll(*sidecar);
    if (std::optional<ProjectInformation> info = ProjectInformation::FromJson(text, m_context.localZone))
        return info;
    return SalvagedWorkingSidecar(projectId, text);
}

std::optional<ProjectInformation> RecentFilesService::RecoverWorkingSidecar(const QString& projectId) {
    const auto sidecar = m_folder.WorkingSidecar(projectId);
    if (!sidecar || !StoreFiles::Exists(*sidecar))
        return std::nullopt;
    const QByteArray text = StoreFiles::ReadAll(*sidecar);
    QString error;
    if (ProjectInformation::FromJson(text, m_context.localZone, &error))
        return std::nullopt;
    ProjectInformation info = SalvagedWorkingSidecar(projectId, text);
    // Kept as it was before anything replaces it.
    const QString kept = SetAsidePath(projectId, ProjectStoreFolder::SidecarExtension);
    StoreFiles::WriteAtomically(kept, text);
    Report(QStringLiteral("The sidecar %1 does not read: %2. Its work is taken up as \"%3\"; the sidecar is kept at %4")
               .arg(QFileInfo(*sidecar).fileName(), error, info.Name.value_or(QString()),
                    QDir::toNativeSeparators(kept)));
    WriteSidecar(*sidecar, info);
    return info;
}

ProjectInformation RecentFilesService::ReadSidecar(const QString& path) const {
    QString error;
    const auto info = ProjectInformation::FromJson(StoreFiles::ReadAll(path), m_context.localZone, &error);
    if (!info)
        throw StoreFileError(
            QStringLiteral("The sidecar %1 does not read: %2").arg(QFileInfo(path).fileName(), error).toStdString());
    return *info;
}

void RecentFilesService::WriteSidecar(const QString& path, ProjectInformation info) {
    // Work keeps the account it was made under, whoever writes it later.
    if (info.ownerId.value_or(QString()).isEmpty()) {
        if (const std::optional<QString> account = AccountOfWork())
            info.ownerId = *account;
    }
    StoreFiles::WriteAtomically(path, info.ToJson());
}

std::optional<QString> RecentFilesService::LastSignedInAccount() const {
    const QString path = m_folder.LastAccount();
    if (!StoreFiles::Exists(path))
        return std::nullopt;
    const QString account = QString::fromUtf8(StoreFiles::ReadAll(path)).trimmed();
    if (account.isEmpty())
        return std::nullopt;
    return account;
}

std::optional<QString> RecentFilesService::AccountOfWork() {
    if (m_context.signedInAccount) {
        if (const std::optional<QString> account = m_context.signedInAccount(); account && !account->isEmpty()) {
            NoteSignedInAccount(*account);
            return account;
        }
    }
    // A start straight into the editor knows nobody yet: the saved sign-in
    // is the last account's.
    return LastSignedInAccount();
}

QString RecentFilesService::OwnerOf(const std::optional<ProjectInformation>& info) const {
    if (info && !info->ownerId.value_or(QString()).isEmpty())
        return *info->ownerId;
    return LastSignedInAccount().value_or(QString());
}

bool RecentFilesService::BelongsToAccount(const std::optional<ProjectInformation>& info, const QString& account) {
    const auto oneOwner = OneOwner();
    NoteSignedInAccount(account);
    const QString owner = OwnerOf(info);
    const QString whose = account.isEmpty() ? LastSignedInAccount().value_or(QString()) : account;
    if (whose.isEmpty())
        return owner.isEmpty();
    return owner.isEmpty() || owner.compare(whose, Qt::CaseInsensitive) == 0;
}

void RecentFilesService::NoteSignedInAccount(const QString& account) {
    const auto oneOwner = OneOwner();
    if (account.isEmpty())
        return;
    try {
        const std::optional<QString> last = LastSignedInAccount();
        if (last && last->compare(account, Qt::CaseInsensitive) == 0)
            return;
        // Work saved without an owner was the last account's: it stays so.
        if (last)
            GiveOwnerlessTo(*last);
        StoreFiles::EnsureFolder(m_folder.Root());
        StoreFiles::WriteAtomically(m_folder.LastAccount(), account.toUtf8());
    } catch (const StoreFileError& error) {
        // The last account stays noted: ownerless work stays its.
        Report(QStringLiteral("The signed-in account is not noted: %1").arg(QString::fromStdString(error.what())));
    }
}

void RecentFilesService::GiveOwnerlessTo(const QString& owner) {
    QStringList sidecars;
    for (const QString& folder : {m_folder.Root(), m_folder.Recent()}) {
        if (!QFileInfo(folder).isDir())
            continue;
        for (const QString& name : FileNames(folder)) {
            if (IdOf(name, ProjectStoreFolder::SidecarExtension))
                sidecars << QDir(folder).filePath(name);
        }
    }
    for (const QString& sidecar : sidecars) {
        std::optional<ProjectInformation> info;
        try {
            info = ReadSidecar(sidecar);
        } catch (const StoreFileError& error) {
            Report(QString::fromStdString(error.what())); // listed nowhere: nobody's to give
            continue;
        }
        if (!info->ownerId.value_or(QString()).isEmpty())
            continue;
        if (m_context.betweenReadAndWrite)
            m_context.betweenReadAndWrite(sidecar);
        info->ownerId = owner;
        StoreFiles::WriteAtomically(sidecar, info->ToJson());
    }
}

SidecarDateTime RecentFilesService::LocalNow() const { return LocalTime(m_context.clock->utcNow()); }

SidecarDateTime RecentFilesService::LocalTime(const QDateTime& moment) const {
    return SidecarDateTime::FromMoment(moment, m_context.localZone);
}

void RecentFilesService::Report(const QString& problem) const {
    if (m_context.report)
        m_context.report(problem);
    else if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
        reporter->TrackError(problem);
}

} // namespace cloud
