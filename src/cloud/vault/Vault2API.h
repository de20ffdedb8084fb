#pragma once
// The vault client. Its session headers ("Authorization: Bearer" and
// "Session-Token") are built at every request from the shared session holder,
// so a renewed token is used at once and a logout takes it away.
#include "cloud/http/CloudHttpClient.h"
#include "cloud/http/CloudReports.h"
#include "cloud/http/HttpTimings.h"
#include "cloud/vault/IVault2API.h"

#include <memory>

namespace shell {
class ICrashReporter;
}

namespace cloud {

class CloudHttpHandler;
class ISecureStorage;
class SessionTokenHolder;
class VaultApiSetup;
struct HttpHandlerOptions;

// What the vault and library clients need beyond the keyring and addresses.
struct RestClientServices {
    std::shared_ptr<SessionTokenHolder> session;
    // None: the shell's current crash-report client at the time of a report.
    shell::ICrashReporter* crashReporter = nullptr;
    HttpTimings timings;
    std::shared_ptr<CloudHttpHandler> handler; // none: a handler of its own
};

class Vault2API final : public IVault2API {
public:
    Vault2API(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<VaultApiSetup> apiConfig,
              RestClientServices services);
    ~Vault2API() override;

    QCoro::Task<> InitializeAsync() override;
    QCoro::Task<std::optional<models::vault::VaultSearchResult>>
    PerformSearch(int pageIndex, models::vault::SortBy sortBy, models::vault::SortDirection sortDirection,
                  bool isStarred, QString searchKeyword, std::optional<QStringList> albums,
                  std::optional<QStringList> fileTypes, bool includeFilesWithoutAlbums) override;
    QCoro::Task<std::optional<QByteArray>> GetFileFromVault(QString fileId) override;
    QCoro::Task<std::optional<models::vault::AlbumResponse>> GetAlbums() override;
    QCoro::Task<std::optional<models::vault::VaultFileRenameResult>> RenameFile(QString fileId,
                                                                               QString newTitle) override;
    QCoro::Task<bool> DeleteFile(QString fileId) override;
    QCoro::Task<std::optional<models::vault::FileDetails>> UploadFile(QString fileName,
                                                                     QByteArray fileContents) override;
    QCoro::Task<std::optional<models::vault::FileDetails>> UpdateFile(QString fileId, QString fileName,
                                                                     QByteArray fileContents) override;
    QString BrowseVaultUrl() const override;

    QCoro::Task<UpdateFileResult> UpdateFileWithResult(QString fileId, QString fileName,
                                                       QByteArray fileContents) override;
    QCoro::Task<SearchFilesResult> SearchFilesWithResult(int pageIndex, QString searchKeyword) override;

    QString SessionToken() const;
    const CloudHttpClient& Client() const { return _client; }

    // The search body: only the members whose condition holds, in order.
    static QByteArray SearchBody(int pageIndex, models::vault::SortBy sortBy,
                                 models::vault::SortDirection sortDirection, bool isStarred,
                                 const QString& searchKeyword, const std::optional<QStringList>& albums,
                                 const std::optional<QStringList>& fileTypes, bool includeFilesWithoutAlbums);

private:
    CloudReports Reports() const;
    // None for a failure; a result of none for a reply of null.
    QCoro::Task<std::optional<std::optional<models::vault::VaultSearchResult>>>
    search(int pageIndex, models::vault::SortBy sortBy, models::vault::SortDirection sortDirection, bool isStarred,
           QString searchKeyword, std::optional<QStringList> albums, std::optional<QStringList> fileTypes,
           bool includeFilesWithoutAlbums);
    QCoro::Task<std::optional<models::vault::FileDetails>> sendFile(QByteArray method, QString url, QString fileName,
                                                                   QByteArray fileContents, bool* missing);

    std::shared_ptr<ISecureStorage> _secureStorage;
    std::shared_ptr<VaultApiSetup> _apiConfig;
    RestClientServices _services;
    CloudHttpClient _client;
};

} // namespace cloud
