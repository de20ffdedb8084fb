#pragma once
// The user's vault as the file pages see it: cards of vault files, the album
// tree, and renaming, deleting and downloading one card's file. The searches,
// rename, delete and download let failures of the vault client and of the file
// system fail the returned task; the album tree catches its own.
#include "cloud/files/FileCardCollection.h"
#include "cloud/vault/VaultRecords.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace cloud {

// What a download left: whether the bytes came and whether they were written
// to filePath (named fileName in the download folder).
struct DownloadedFile {
    bool downloaded = false;
    bool cached = false;
    QString filePath;
    QString fileName;
};

using FileCards = std::unique_ptr<FileCardCollection>;
using FileCardsPage = std::pair<FileCards, int>; // the cards and the search's total count

class IVaultFileService {
public:
    virtual ~IVaultFileService() = default;

    // Root albums with their children in ChildAlbums; empty on any failure.
    virtual QCoro::Task<std::vector<models::vault::AlbumWithTags>> GetAlbumsTree() = 0;
    virtual QCoro::Task<FileCards> GetFileCards(QString searchKeyword, QStringList fileTypes, int pageIndex) = 0;
    // The card is renamed in place; false (and the card untouched) when the vault refused.
    virtual QCoro::Task<bool> UpdateFileCard(FileCardViewModel* fileCard, QString updatedFileName) = 0;
    virtual QCoro::Task<bool> DeleteFileCard(FileCardViewModel* fileCard) = 0;
    virtual QCoro::Task<DownloadedFile> DownloadAndCacheFileCard(FileCardViewModel* fileCard) = 0;
    virtual QCoro::Task<std::pair<std::vector<std::unique_ptr<FileCardViewModel>>, int>>
    FetchRecentFiles(QStringList fileTypes, int page) = 0;
    virtual QCoro::Task<FileCardsPage> GetFileCardsById(QString albumId, int page) = 0;
    // Always the first page: the vault's starred view is not paged here.
    virtual QCoro::Task<FileCardsPage> GetStarredFileCards(QStringList fileTypes, int page) = 0;
    virtual QCoro::Task<FileCardsPage> GetUnsortedFileCards(QStringList fileTypes, int page) = 0;
};

} // namespace cloud
