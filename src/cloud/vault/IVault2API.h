#pragma once
// The user's vault in the cloud: searches, albums, downloads, uploads,
// updates, renames and deletes. No operation throws except InitializeAsync
// (a keyring failure): every other failure ends in the operation's fixed value.
#include "cloud/vault/VaultRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace cloud {

// An update's outcome as the synchroniser needs it: a file the vault no
// longer has is told apart from other failures.
struct UpdateFileResult {
    std::optional<models::vault::FileDetails> file;
    bool fileMissing = false;
};

// A search's outcome as the synchroniser needs it: a search that failed is
// told apart from one that found nothing (a reply of null found nothing).
struct SearchFilesResult {
    models::vault::VaultSearchResult page;
    bool failed = false;
};

class IVault2API {
public:
    virtual ~IVault2API() = default;

    virtual QCoro::Task<> InitializeAsync() = 0;
    // None for a reply of null; an empty result for a failure.
    virtual QCoro::Task<std::optional<models::vault::VaultSearchResult>>
    PerformSearch(int pageIndex, models::vault::SortBy sortBy, models::vault::SortDirection sortDirection,
                  bool isStarred, QString searchKeyword, std::optional<QStringList> albums,
                  std::optional<QStringList> fileTypes, bool includeFilesWithoutAlbums) = 0;
    virtual QCoro::Task<std::optional<QByteArray>> GetFileFromVault(QString fileId) = 0;
    // Views none for a failure; the whole result none for a reply of null.
    virtual QCoro::Task<std::optional<models::vault::AlbumResponse>> GetAlbums() = 0;
    virtual QCoro::Task<std::optional<models::vault::VaultFileRenameResult>> RenameFile(QString fileId,
                                                                                       QString newTitle) = 0;
    virtual QCoro::Task<bool> DeleteFile(QString fileId) = 0;
    virtual QCoro::Task<std::optional<models::vault::FileDetails>> UploadFile(QString fileName,
                                                                             QByteArray fileContents) = 0;
    virtual QCoro::Task<std::optional<models::vault::FileDetails>> UpdateFile(QString fileId, QString fileName,
                                                                             QByteArray fileContents) = 0;
    // UpdateFile, telling a file the vault no longer has (404) apart.
    virtual QCoro::Task<UpdateFileResult> UpdateFileWithResult(QString fileId, QString fileName,
                                                               QByteArray fileContents) = 0;
    // One page of the files whose title holds the keyword, newest first.
    virtual QCoro::Task<SearchFilesResult> SearchFilesWithResult(int pageIndex, QString searchKeyword) = 0;
    virtual QString BrowseVaultUrl() const = 0;
};

} // namespace cloud
