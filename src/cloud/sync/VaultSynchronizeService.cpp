#include "cloud/sync/VaultSynchronizeService.h"

#include "cloud/http/CloudReports.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/store/StoreFiles.h"
#include "cloud/sync/IsSynchronizationDoneEvent.h"
#include "cloud/sync/IsSynchronizationInProgressEvent.h"
#include "cloud/vault/IVault2API.h"
#include "core/IClock.h"
#include "shell/events/EventAggregator.h"
#include "shell/helpers/ScopeGuard.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLoggingCategory>

#include <algorithm>

namespace cloud {

namespace {

// The run's trace; off unless the category is enabled.
Q_LOGGING_CATEGORY(lcVaultSync, "stitchwork.cloud.sync", QtInfoMsg)

using models::vault::FileDetails;

// What the vault was sent, to tell whether the document on disk is still that.
struct Fingerprint {
    qint64 size = -1;
    QByteArray sha256;

    static Fingerprint Of(const QByteArray& bytes) {
        return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
    }
    // None when the file is gone or does not read.
    static std::optional<Fingerprint> OfFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&file))
            return std::nullopt;
        return Fingerprint{file.size(), hash.result()};
    }
    static Fingerprint Of(const PendingUpload& pending) {
        return {pending.size, QByteArray::fromHex(pending.sha256)};
    }
    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};

// How many pages of the newest files with the title are looked through for a
// new vault file whose reply was lost.
constexpr int kEarlierUploadPages = 5;

} // namespace

VaultSynchronizeService::VaultSynchronizeService(std::shared_ptr<IRecentFilesService> recentFilesService,
                                                 std::shared_ptr<IVault2API> vault2API,
                                                 std::shared_ptr<shell::EventAggregator> eventAggregator,
                                                 VaultSynchronizeContext context)
    : _eventAggregator(std::move(eventAggregator)), _recentFilesService(std::move(recentFilesService)),
      _vault2API(std::move(vault2API)), _context(std::move(context)) {}

QCoro::Task<bool> VaultSynchronizeService::SynchronizeOnDemandAsync() {
    if (_isSynchronizationInProgress)
        co_return false;
    _isSynchronizationInProgress = true;
    // Lives in the run's frame: the flag goes down however the run ends.
    const shell::ScopeGuard release([this] { _isSynchronizationInProgress = false; });
    bool completed = false;
    int filesToSynchronizeNumber = 0;
    int filesSynchronizedNumber = 0;

    auto knowing = KnowTheAccount();
    co_await std::move(knowing);
    // Nobody's work is sent under a session whose account is not known.
    const std::vector<RecentProjectRecord> files =
        KnownAccount().isEmpty() ? std::vector<RecentProjectRecord>() : GetFilesToSynchronize();
    if (files.empty()) {
        completed = true;
    } else {
        Publish<IsSynchronizationInProgressEvent>(true);
        try {
            auto initializing = _vault2API->InitializeAsync();
            co_await std::move(initializing);
            filesToSynchronizeNumber = int(files.size());
            for (const RecentProjectRecord& file : files) {
                auto trying = TrySynchronize(file);
                const bool synchronized = co_await std::move(trying);
                if (!synchronized)
                    continue;
                ++filesSynchronizedNumber;
                DeleteDataFile(file);
            }
            completed = true;
        } catch (const std::exception& error) {
            Report(QStringLiteral("Vault synchronization stopped: %1").arg(QString::fromUtf8(error.what())));
        } catch (...) {
            Report(QStringLiteral("Vault synchronization stopped on an unknown error"));
        }
        Publish<IsSynchronizationInProgressEvent>(false);
    }

    if (completed) {
        const QDateTime now = _context.clock ? _context.clock->utcNow() : QDateTime::currentDateTimeUtc();
        _lastSynchronizeDate = now;
        const QString result =
            filesToSynchronizeNumber == 0 ? QStringLiteral("fine, no files to synchronize.")
            : filesToSynchronizeNumber == filesSynchronizedNumber
                ? QStringLiteral("fine, all files synchronized.")
                : QStringLiteral("wrong, some files were not synchronized (%1 / %2)")
                      .arg(filesSynchronizedNumber)
                      .arg(filesToSynchronizeNumber);
        PrintInDebug(QStringLiteral("Synchronization completed %1, result: %2")
                         .arg(now.toString(Qt::ISODateWithMs), result));
        Publish<IsSynchronizationDoneEvent>(filesToSynchronizeNumber != 0 &&
                                            filesToSynchronizeNumber == filesSynchronizedNumber);
    } else {
        PrintInDebug(QStringLiteral("Synchronization failed. Synchronized files %1 / %2 ")
                         .arg(filesToSynchronizeNumber)
                         .arg(filesSynchronizedNumber));
    }
    co_return completed;
}

bool VaultSynchronizeService::AllFilesSynchronized() { return GetFilesToSynchronize().empty(); }

std::vector<RecentProjectRecord> VaultSynchronizeService::GetFilesToSynchronize() {
    std::vector<RecentProjectRecord> files;
    try {
        for (RecentProjectRecord& record : _recentFilesService->GetRecentProjectRecords()) {
            if (BelongsToTheAccount(record) && ShouldBeSynchronized(record))
                files.push_back(std::move(record));
        }
    } catch (const std::exception& error) {
        Report(QStringLiteral("Listing the projects to synchronize failed: %1").arg(QString::fromUtf8(error.what())));
    }
    // A project without sidecar has the minimum date and goes first.
    std::stable_sort(files.begin(), files.end(), [](const RecentProjectRecord& a, const RecentProjectRecord& b) {
        return (a.info ? a.info->modifiedDate.Ticks() : 0) < (b.info ? b.info->modifiedDate.Ticks() : 0);
    });
    PrintInDebug(QStringLiteral("Found %1 files to synchronize").arg(files.size()));
    return files;
}

bool VaultSynchronizeService::ShouldBeSynchronized(const RecentProjectRecord& item) {
    if (!item.info || !item.info->lastSynchronized)
        return true;
    return item.info->modifiedDate.Ticks() > item.info->lastSynchronized->Ticks();
}

QCoro::Task<bool> VaultSynchronizeService::TrySynchronize(RecentProjectRecord project) {
    const FileDetails& file = project.file;
    QByteArray contents;
    if (StoreFiles::Exists(file.FilePath)) {
        try {
            contents = StoreFiles::ReadAll(file.FilePath);
        } catch (const std::exception& error) {
            Report(QString::fromUtf8(error.what()));
        }
    }
    if (contents.isEmpty()) {
        PrintInDebug(QStringLiteral("Synchronization file %1 failed, no file contents.").arg(file.FileName));
        co_return false;
    }
    const QString vaultFileName = file.FileName + QLatin1Char('.') + file.FileType;
    const Fingerprint sent = Fingerprint::Of(contents);

    std::optional<FileDetails> stored;
    QString uploadId = file.uploadResultId;
    // A new vault file whose reply was lost may be in the vault: sending it
    // again would make a second copy.
    if (uploadId.isEmpty() && project.info && project.info->pendingUpload) {
        const PendingUpload pending = *project.info->pendingUpload;
        auto finding = FindEarlierUpload(pending, file.FileType);
        EarlierUpload earlier = co_await std::move(finding);
        if (earlier.unknown) {
            PrintInDebug(QStringLiteral("Synchronization file %1 failed, the vault cannot tell whether an "
                                        "earlier upload arrived.")
                             .arg(file.FileName));
            co_return false;
        }
        if (earlier.file && Fingerprint::Of(pending) == sent) {
            stored = std::move(earlier.file);
        } else if (earlier.file) {
            // The vault holds what was sent then: this content updates it.
            _recentFilesService->RecordStaleUpload(file.id, earlier.file->id);
            uploadId = earlier.file->id;
        }
    }
    bool gone = false;
    if (!stored && !uploadId.isEmpty()) {
        auto updating = _vault2API->UpdateFileWithResult(uploadId, vaultFileName, contents);
        UpdateFileResult updated = co_await std::move(updating);
        stored = std::move(updated.file);
        gone = updated.fileMissing;
    }
    // A vault file that no longer exists is replaced by a new one.
    if (!stored && (uploadId.isEmpty() || gone)) {
        _recentFilesService->RecordUploadAttempt(file.id, PendingUpload{file.FileName, sent.size, sent.sha256.toHex()});
        auto uploading = _vault2API->UploadFile(vaultFileName, contents);
        stored = co_await std::move(uploading);
    }
    contents.clear();
    // A record without an id names no vault file: nothing was acknowledged.
    if (!stored || stored->id.isEmpty()) {
        PrintInDebug(QStringLiteral("Synchronization file %1 failed, upload fails.").arg(file.FileName));
        co_return false;
    }
    if (stored->name != file.FileName) {
        auto renaming = _vault2API->RenameFile(stored->id, file.FileName);
        co_await std::move(renaming);
    }
    // From here to the deletion nothing waits: the check holds for what is deleted.
    if (Fingerprint::OfFile(file.FilePath) != sent) {
        _recentFilesService->RecordStaleUpload(file.id, stored->id);
        PrintInDebug(QStringLiteral("Synchronization file %1 changed during the upload, sent again next time.")
                         .arg(file.FileName));
        co_return false;
    }
    _recentFilesService->UpdateFileAsSynchronized(file.id, stored->id);
    PrintInDebug(QStringLiteral("Synchronization file %1 done correctly.").arg(file.FileName));
    co_return true;
}

QCoro::Task<VaultSynchronizeService::EarlierUpload>
VaultSynchronizeService::FindEarlierUpload(PendingUpload pending, QString fileType) {
    const Fingerprint wanted = Fingerprint::Of(pending);
    const QString withExtension = pending.title + QLatin1Char('.') + fileType;
    for (int page = 1; page <= kEarlierUploadPages; ++page) {
        auto searching = _vault2API->SearchFilesWithResult(page, pending.title);
        SearchFilesResult found = co_await std::move(searching);
        if (found.failed)
            co_return EarlierUpload{std::nullopt, true};
        for (FileDetails& candidate : found.page.results) {
            if (candidate.inTrash || (candidate.name != pending.title && candidate.name != withExtension) ||
                (candidate.size != 0 && candidate.size != pending.size))
                continue;
            // Only the same bytes make it the lost upload.
            auto downloading = _vault2API->GetFileFromVault(candidate.id);
            const std::optional<QByteArray> bytes = co_await std::move(downloading);
            if (!bytes)
                co_return EarlierUpload{std::nullopt, true};
            if (Fingerprint::Of(*bytes) == wanted)
                co_return EarlierUpload{std::move(candidate), false};
        }
        if (found.page.results.empty() || found.page.currentPage >= found.page.totalPages)
            break;
    }
    co_return EarlierUpload{};
}

void VaultSynchronizeService::DeleteDataFile(const RecentProjectRecord& file) {
    StoreFiles::RemoveIfExists(file.file.FilePath);
}

QCoro::Task<> VaultSynchronizeService::KnowTheAccount() {
    if (!_context.session || !_context.session->AccountId().isEmpty() || !_context.fetchAccount)
        co_return;
    try {
        // A start straight into the editor has not read the saved sign-in yet.
        if (_context.session->Token().isEmpty()) {
            auto initializing = _vault2API->InitializeAsync();
            co_await std::move(initializing);
        }
        // Nobody to ask about without a session.
        if (_context.session->Token().isEmpty())
            co_return;
        auto fetching = _context.fetchAccount();
        co_await std::move(fetching);
    } catch (const std::exception& error) {
        Report(QStringLiteral("The signed-in account is not known: %1").arg(QString::fromUtf8(error.what())));
    }
}

QString VaultSynchronizeService::KnownAccount() const {
    return _context.session ? _context.session->AccountId() : QString();
}

bool VaultSynchronizeService::BelongsToTheAccount(const RecentProjectRecord& item) const {
    // While the account is not known the list is the last account's.
    return _recentFilesService->BelongsToAccount(item.info, KnownAccount());
}

template <class Event>
void VaultSynchronizeService::Publish(bool payload) const {
    if (_eventAggregator)
        _eventAggregator->GetEvent<Event>().Publish(payload);
}

void VaultSynchronizeService::Report(const QString& error) const {
    CloudReports(_context.crashReporter ? _context.crashReporter : shell::ICrashReporter::Current(), _context.session)
        .Report(error);
}

void VaultSynchronizeService::PrintInDebug(const QString& message) const {
    qCDebug(lcVaultSync).noquote() << message;
}

} // namespace cloud
