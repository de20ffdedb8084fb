#pragma once
// The local project store on the disk. Stateless: every operation reads the
// disk anew. Writes are atomic and moves replace their target in one rename,
// so a kill at any moment leaves every project whole in one place (after
// RepairStore for moves cut in two). One owner at a time: every operation
// holds the store's lock while it reads and writes the disk (the autosave
// worker writes the working pair while the window's thread lists, moves and
// records uploads), never across a wait.
#include "cloud/store/IRecentFilesService.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "shell/localisation/LanguageKeys.h"

#include <QTimeZone>

#include <functional>
#include <mutex>
#include <optional>

namespace core {
class IClock;
}

namespace shell {
class II18n;
class ICraftingLastUsedColors;
class IPageDialogService;
} // namespace shell

namespace cloud {

struct RecentFilesContext {
    QString rootFolder; // the local data folder
    std::shared_ptr<core::IClock> clock;
    QTimeZone localZone = QTimeZone::systemTimeZone();
    // The signed-in account's id, none when nobody is signed in.
    std::function<std::optional<QString>()> signedInAccount;
    // Problems the store works around (a sidecar that does not read); the
    // crash reporter when not set.
    std::function<void(const QString&)> report;
    // Told of each sidecar read for a rewrite of its owner, before it is
    // written back; tests hold the rewrite there to see that no other write
    // of the store comes between.
    std::function<void(const QString& sidecar)> betweenReadAndWrite;
};

class RecentFilesService : public IRecentFilesService {
public:
    static inline const QString AutoSaveFile = QStringLiteral("AutoSaveFile");

    RecentFilesService(std::shared_ptr<shell::IPageDialogService> dialog,
                       std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                       std::shared_ptr<shell::II18n> i18n, RecentFilesContext context);

    bool HasAutoSaveFile(const QString& fileId) override;
    QString GetAutoSaveFilePath(const QString& fileId) override;
    QString GetAutoSaveFileName(const QString& fileId) override;
    ProjectInformation GetAutoSaveFileInfo(const QString& fileId) override;
    void DeleteAutoSaveFile(const QString& fileID) override;
    bool MoveToRecentFilesFolder(const QString& projectID) override;
    QString SetWorkingPairAside(const QString& projectID) override;
    QString SaveAutoSaveFile(const QString& projectName, const QDateTime& modifiedDateTime,
                             const QString& fileID) override;
    QString GetRecentFileUploadId(const QString& fileId) override;
    std::optional<ProjectInformation> GetRecentFileInfo(const QString& fileId) override;
    QStringList TakeOverEarlierSaves(const QString& fileId, const QString& folder, const QString& name) override;
    std::optional<FileOfVaultCopy> FindFileOfVaultCopy(const QString& uploadId) override;
    QStringList ProjectsSavedAs(const QString& folder, const QString& name) override;
    std::vector<RecentCraftingFile> GetRecentCraftingFiles() override;
    void RenameFile(const QString& fileId, const QString& newName, const QDateTime& modifiedDateTime) override;
    void DeleteFile(const QString& fileId) override;
    void UpdateFileAsSynchronized(const QString& fileId, const QString& fileUploadId) override;
    void RecordStaleUpload(const QString& fileId, const QString& fileUploadId) override;
    void RecordUploadAttempt(const QString& fileId, const PendingUpload& pending) override;
    QCoro::Task<> SaveTextToClipDataFile(QString textToSave) override;
    bool CanPaste() override;
    QString GetTextFromClipDataFile() override;
    models::vault::VaultSearchResult GetRecentFilesAsVaultSearchResult() override;
    std::vector<RecentProjectRecord> GetRecentProjectRecords() override;
    QCoro::Task<std::vector<std::unique_ptr<FileCardViewModel>>> GetLocalFiles() override;
    QCoro::Task<> OpenInCanvas(std::shared_ptr<shell::INavigationService> navigation, QString navigationTarget,
                               QString filepath, QString filename, QString folderPath,
                               std::shared_ptr<shell::IPageDialogService> dialogs = nullptr) override;
    void WriteWorkingPair(const QString& fileId, const QByteArray& kyx, ProjectInformation info) override;
    void RepairStore(const QString& openProjectId) override;
    std::vector<WorkNotice> TakeWorkNotices() override;
    bool BelongsToAccount(const std::optional<ProjectInformation>& info, const QString& account) override;
    void NoteSignedInAccount(const QString& account) override;

    QString GetUntitledFileName() const;
    bool ChangeAutoSaveFileID(const QString& fileID, const QString& newFileID);
    static std::unique_ptr<FileCardViewModel> CreateFileCardFromSearchResult(const models::vault::FileDetails& file);
    // The document's embedded thumbnail; none when it has none.
    static std::optional<shell::ImageSource> convertToImageSource(const QString& path);

private:
    struct RecentProject {
        RecentCraftingFile files;
        QString id;
        std::optional<ProjectInformation> info; // none without sidecar
    };
    // Recent projects with their sidecars read; those whose sidecar does not read are reported and left out.
    std::vector<RecentProject> ReadRecentProjects();
    // The working pair fileID into the recent projects as id, its sidecar
    // (where it has one) changed on the way.
    void MoveWorkingPairAs(const QString& fileID, const QString& id,
                           const std::function<void(ProjectInformation&)>& change);
    // Every recent sidecar that reads, with or without its document.
    std::vector<std::pair<QString, ProjectInformation>> ReadRecentSidecars();
    // The recent project's sidecar; without one, a new record that lists the
    // project as before; none without its document either.
    std::optional<ProjectInformation> SidecarBesideDocument(const QString& fileId) const;
    // Recovered work that does not open: its document moves into the
    // set-aside folder under the project's name, its sidecar goes. The path it
    // is at now, the old one when it could not move.
    QString SetDamagedWorkAside(const QString& projectId, const QString& name);
    // A working pair taken up outside the editor whose document does not read
    // as a kyx is kept aside and a notice says where; true when it was.
    bool KeptAsideForNotReading(const QString& projectId);
    // The working pair's name, untitled without one.
    QString WorkingPairName(const QString& projectId);
    WorkNotice KeptAsideNotice(const QString& name, shell::LanguageKeys why, const QString& kept) const;
    WorkNotice OwnCardNotice(const QString& name) const;
    // What the window says of work whose sidecar did not read: reopened in
    // the editor, or a card of its own.
    WorkNotice DetailsUnreadNotice(const QString& name, bool reopened) const;
    // A working pair's sidecar as far as it reads: the untitled name when none
    // reads, the document's last write when its date does not.
    ProjectInformation SalvagedWorkingSidecar(const QString& projectId, const QByteArray& text) const;
    // The working sidecar, salvaged when it does not read; none without one.
    std::optional<ProjectInformation> WorkingSidecarAsFarAsItReads(const QString& projectId) const;
    // A working sidecar that does not read, taken up with its work: reported,
    // kept in the set-aside folder, and what of it reads written in its place.
    // The record written, or none when the sidecar reads or there is none.
    std::optional<ProjectInformation> RecoverWorkingSidecar(const QString& projectId);
    // A free path in the set-aside folder for stem + extension (made safe for one folder).
    QString SetAsidePath(const QString& stem, const QString& extension) const;
    // A working pair left by an earlier version names the copy its design
    // came from as its fileUploadId: kept as workingCopyOf, like this
    // version's pairs, so the pair is never sent over that copy.
    void KeepCopyApart(const QString& id);
    // The marker of the sidecar at path; none when it has none or does not read.
    std::optional<PendingUpload> PendingUploadOf(const QString& path) const;
    ProjectInformation ReadSidecar(const QString& path) const;
    // A sidecar without an owner gets the account the work is made under.
    void WriteSidecar(const QString& path, ProjectInformation info);
    // The account last signed in over this data folder; none before the first.
    std::optional<QString> LastSignedInAccount() const;
    // The account work is made under now: the signed-in one, else the last one.
    std::optional<QString> AccountOfWork();
    // A project's owner, or for one without, the last account ("" before any).
    QString OwnerOf(const std::optional<ProjectInformation>& info) const;
    // Every sidecar without an owner, at the root and among the recent
    // projects, gets this one.
    void GiveOwnerlessTo(const QString& owner);
    SidecarDateTime LocalNow() const;
    SidecarDateTime LocalTime(const QDateTime& moment) const;
    void Report(const QString& problem) const;
    // The store's lock, held by each operation (recursive: operations call one another).
    [[nodiscard]] std::scoped_lock<std::recursive_mutex> OneOwner() const {
        return std::scoped_lock<std::recursive_mutex>(m_mutex);
    }

    std::shared_ptr<shell::IPageDialogService> _dialog;
    std::shared_ptr<shell::ICraftingLastUsedColors> _lastUsedColors;
    std::shared_ptr<shell::II18n> _i18n;
    RecentFilesContext m_context;
    ProjectStoreFolder m_folder;
    std::vector<WorkNotice> m_workNotices;
    mutable std::recursive_mutex m_mutex;
};

} // namespace cloud
