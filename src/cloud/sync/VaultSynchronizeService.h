#pragma once
// The vault synchroniser. A run takes the recent projects that changed since
// their last upload, oldest first, and uploads each (an update when the
// sidecar names its vault file). A document leaves the disk only when the
// vault acknowledged exactly the bytes that are on disk after the reply; a
// document replaced during its upload keeps its place and has the vault id
// recorded, so the next run sends it as an update. Only projects of the
// signed-in account are uploaded (the store says whose a project without an
// owner is); nothing while the account is not known. Before a new vault file is
// sent, the sidecar records what is sent; while that record stands (the reply
// was lost), the vault is searched for the file before it is sent again.
//
// One run at a time through a flag that only the UI thread tests and sets;
// events are published on that thread. The service must outlive its runs.
#include "cloud/store/IRecentFilesService.h"
#include "cloud/sync/IVaultSynchronizeService.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core {
class IClock;
}

namespace shell {
class EventAggregator;
class ICrashReporter;
} // namespace shell

namespace cloud {

class IVault2API;
class SessionTokenHolder;

struct VaultSynchronizeContext {
    // The session whose account id says whose projects are uploaded (none:
    // nobody's); reports scrub its secrets.
    std::shared_ptr<SessionTokenHolder> session;
    // Asks the cloud for the signed-in account while the session does not
    // know it yet (right after a login, or a start that read no saved sign-in
    // yet: the vault client reads it first); it fills the session's account id.
    std::function<QCoro::Task<>()> fetchAccount;
    std::shared_ptr<core::IClock> clock; // none: the system clock
    shell::ICrashReporter* crashReporter = nullptr; // none: the current one at each report
};

class VaultSynchronizeService final : public IVaultSynchronizeService {
public:
    VaultSynchronizeService(std::shared_ptr<IRecentFilesService> recentFilesService,
                            std::shared_ptr<IVault2API> vault2API,
                            std::shared_ptr<shell::EventAggregator> eventAggregator,
                            VaultSynchronizeContext context = {});

    QCoro::Task<bool> SynchronizeOnDemandAsync() override;
    bool AllFilesSynchronized() override;

    // The projects to upload, oldest first; listing errors are reported.
    std::vector<RecentProjectRecord> GetFilesToSynchronize();
    // Never uploaded, or changed after its last upload (100-ns dates).
    static bool ShouldBeSynchronized(const RecentProjectRecord& item);
    // Uploads one project; true when the vault holds the document as it is
    // on disk and the sidecar says so.
    QCoro::Task<bool> TrySynchronize(RecentProjectRecord file);
    void DeleteDataFile(const RecentProjectRecord& file);

    bool IsSynchronizationInProgress() const { return _isSynchronizationInProgress; }
    // When the last completed run ended (UTC).
    std::optional<QDateTime> LastSynchronizeDate() const { return _lastSynchronizeDate; }

private:
    // A new vault file that was sent before: the vault's file with its title
    // and bytes, none when the vault has none, unknown when it cannot tell.
    struct EarlierUpload {
        std::optional<models::vault::FileDetails> file;
        bool unknown = false;
    };
    QCoro::Task<EarlierUpload> FindEarlierUpload(PendingUpload pending, QString fileType);
    QCoro::Task<> KnowTheAccount();
    QString KnownAccount() const;
    bool BelongsToTheAccount(const RecentProjectRecord& item) const;
    template <class Event>
    void Publish(bool payload) const;
    void Report(const QString& error) const;
    void PrintInDebug(const QString& message) const;

    std::shared_ptr<shell::EventAggregator> _eventAggregator;
    std::shared_ptr<IRecentFilesService> _recentFilesService;
    std::shared_ptr<IVault2API> _vault2API;
    VaultSynchronizeContext _context;
    std::optional<QDateTime> _lastSynchronizeDate;
    bool _isSynchronizationInProgress = false;
};

} // namespace cloud
