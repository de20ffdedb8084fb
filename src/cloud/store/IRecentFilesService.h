#pragma once
// The local project store: the working pair of the open project
// (<id>.kyx + <id>.json in the local data folder), recent projects under
// "ready-to-sync" and the application clipboard "AppClipData.txt". Ids are
// accepted only in the 36-character lower-case GUID form; any other id gets
// the operation's empty result. File-system failures and sidecars that do not
// read throw StoreFileError, except in listings, which skip such a project and
// report it, and in a working pair, whose work is taken up with what of its
// sidecar reads (the sidecar kept aside). The window's thread and the autosave
// worker; one operation at a time.
#include "cloud/files/FileCardViewModel.h"
#include "cloud/store/ProjectInformation.h"
#include "cloud/vault/VaultRecords.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace shell {
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace cloud {

// A recent project: the full path of its ".kyx" and the path its sidecar has or would have.
struct RecentCraftingFile {
    QString filename;
    QString projectInfo;
};

// A recent project as a vault record, with the sidecar it was made from (none
// without one): the sidecar keeps what the record cannot (100-ns dates, owner).
struct RecentProjectRecord {
    models::vault::FileDetails file;
    std::optional<ProjectInformation> info;
};

// The user's file a vault copy belongs to: the recent project whose sidecar
// names the copy, and the folder and name that project was saved as.
struct FileOfVaultCopy {
    QString projectId;
    QString folder;
    QString name;
};

// What the window says of work the store took up outside the editor.
struct WorkNotice {
    QString title; // may be empty
    QString message;
    QString button;
};

// Shows each notice in turn, in the window's alerts.
QCoro::Task<> TellOfWork(std::shared_ptr<shell::IPageDialogService> dialogs, std::vector<WorkNotice> notices);

class IRecentFilesService {
public:
    virtual ~IRecentFilesService() = default;

    virtual bool HasAutoSaveFile(const QString& fileId) = 0;
    virtual QString GetAutoSaveFilePath(const QString& fileId) = 0;
    virtual QString GetAutoSaveFileName(const QString& fileId) = 0;
    virtual ProjectInformation GetAutoSaveFileInfo(const QString& fileId) = 0;
    virtual void DeleteAutoSaveFile(const QString& fileID) = 0;
    virtual bool MoveToRecentFilesFolder(const QString& projectID) = 0;
    // A working pair that no editor reopened joins the recent projects as
    // work of its own: under a new id when a recent project already has its
    // id (its last save, which keeps its copy), and never naming a vault copy
    // or an upload mark, so it is sent as a new file, never over a copy.
    // A pair that does not read as a kyx is kept aside instead (as the
    // reopening keeps it), never listed or sent. Either way a notice says what
    // became of it. Returns the recent project's id, or "" when there was no
    // working pair or it was kept aside.
    virtual QString SetWorkingPairAside(const QString& projectID) = 0;
    // The new id, or "" when nothing was moved.
    virtual QString SaveAutoSaveFile(const QString& projectName, const QDateTime& modifiedDateTime,
                                     const QString& fileID) = 0;
    virtual QString GetRecentFileUploadId(const QString& fileId) = 0;
    // The sidecar recent/<fileId>.json, none without one; the document need not exist.
    virtual std::optional<ProjectInformation> GetRecentFileInfo(const QString& fileId) = 0;
    // After a save of the user's file <name>.kyx in folder as the recent
    // project fileId: the other recent projects saved as that file (their
    // sidecars name its folder and name; uploaded or not) give way to it.
    // When fileId's sidecar names no vault copy it takes the newest of theirs
    // (or the mark of an upload whose reply was lost), so that the next
    // synchronisation updates that copy instead of making a second; then they
    // are deleted. Only saves of the same account give way; a save that
    // names no owner takes theirs. Returns the ids deleted.
    virtual QStringList TakeOverEarlierSaves(const QString& fileId, const QString& folder, const QString& name) = 0;
    // The file the vault copy uploadId belongs to (the newest recent project
    // naming it, should there be more), or none when no project here names it.
    virtual std::optional<FileOfVaultCopy> FindFileOfVaultCopy(const QString& uploadId) = 0;
    // The ids of the recent projects saved as that file (uploaded or not).
    virtual QStringList ProjectsSavedAs(const QString& folder, const QString& name) = 0;
    virtual std::vector<RecentCraftingFile> GetRecentCraftingFiles() = 0;
    virtual void RenameFile(const QString& fileId, const QString& newName, const QDateTime& modifiedDateTime) = 0;
    virtual void DeleteFile(const QString& fileId) = 0;
    virtual void UpdateFileAsSynchronized(const QString& fileId, const QString& fileUploadId) = 0;
    // The vault holds an older content of the project under fileUploadId: the
    // id is recorded and lastSynchronized cleared, so the next synchronisation
    // sends the document as an update. Makes a sidecar only beside a document.
    virtual void RecordStaleUpload(const QString& fileId, const QString& fileUploadId) = 0;
    // Before a new vault file is sent: what is sent, kept until the upload's
    // outcome is recorded, so that a lost reply can be looked for in the vault.
    // A project without sidecar gets one that lists it as before.
    virtual void RecordUploadAttempt(const QString& fileId, const PendingUpload& pending) = 0;
    virtual QCoro::Task<> SaveTextToClipDataFile(QString textToSave) = 0;
    virtual bool CanPaste() = 0;
    virtual QString GetTextFromClipDataFile() = 0;
    virtual models::vault::VaultSearchResult GetRecentFilesAsVaultSearchResult() = 0;
    // The records of GetRecentFilesAsVaultSearchResult with their sidecars.
    virtual std::vector<RecentProjectRecord> GetRecentProjectRecords() = 0;
    // The projects of the signed-in account (else of the last one), newest
    // first; completes one second after the list is built.
    virtual QCoro::Task<std::vector<std::unique_ptr<FileCardViewModel>>> GetLocalFiles() = 0;
    // A working pair is read here: work that does not read is kept aside, and
    // whole work whose sidecar does not read opens with what of it reads; the
    // store's alerts say which (after the editor is shown), through `dialogs`
    // when given (a caller that must not reach a window that went), else the store's own.
    virtual QCoro::Task<> OpenInCanvas(std::shared_ptr<shell::INavigationService> navigation,
                                       QString navigationTarget, QString filepath, QString filename,
                                       QString folderPath,
                                       std::shared_ptr<shell::IPageDialogService> dialogs = nullptr) = 0;

    // The editor's autosave: the document, then its sidecar, each written
    // atomically. Nothing for an id that is not accepted.
    virtual void WriteWorkingPair(const QString& fileId, const QByteArray& kyx, ProjectInformation info) = 0;
    // Start-up repair after a kill, before a project is reopened: root pairs
    // other than the open project's move to the recent projects, a root
    // sidecar without its document completes a cut move or goes, and the
    // store's leftover temporaries are removed. A root pair that does not read
    // as a kyx is kept aside instead; a notice says what became of each pair.
    virtual void RepairStore(const QString& openProjectId) = 0;
    // The notices of the work RepairStore and SetWorkingPairAside took up
    // since the last call, for the window to show (TellOfWork); taken once.
    virtual std::vector<WorkNotice> TakeWorkNotices() = 0;

    // Whether a project is the account's work: its owner's, or, for one saved
    // without an owner (by an earlier version, or before any account was
    // known here), the account last signed in over this data folder's. The
    // account is noted as the last one first; "" asks for the last one's
    // work (before any, the work without an owner).
    virtual bool BelongsToAccount(const std::optional<ProjectInformation>& info, const QString& account) = 0;
    // Notes the account as the last one signed in over this data folder;
    // projects without an owner stay the previous one's.
    virtual void NoteSignedInAccount(const QString& account) = 0;
};

} // namespace cloud
