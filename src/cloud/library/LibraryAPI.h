#pragma once
// The library client: GET requests with query strings, only the
// "Session-Token" header, built at every request from the shared holder.
#include "cloud/library/ILibraryAPI.h"
#include "cloud/vault/Vault2API.h"

namespace cloud {

class LibraryApiSetup;

class LibraryAPI final : public ILibraryAPI {
public:
    LibraryAPI(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<LibraryApiSetup> apiConfig,
               RestClientServices services);
    ~LibraryAPI() override;

    QCoro::Task<> InitializeAsync() override;
    QCoro::Task<std::optional<models::library::CategoriesResult>> GetAllCategories() override;
    QCoro::Task<std::optional<models::library::LibrarySearchResult>>
    SearchDesigns(models::library::LibrarySearchRequest request) override;
    QCoro::Task<std::optional<models::library::FontsSearchResult>>
    SearchFonts(models::library::FontsSearchRequest request) override;
    QCoro::Task<std::optional<models::library::Design>> GetDesignInformation(QString sku) override;
    QCoro::Task<std::optional<models::library::Font>> GetFontInformation(QString sku) override;
    QCoro::Task<std::optional<QByteArray>> GetDesignKyx(QString sku) override;
    QString BrowseLibraryUrl() const override;

    const CloudHttpClient& Client() const { return _client; }

    // Form-style encoding: UTF-8, space as "+", everything but letters,
    // digits and - _ . ! * ( ) as lower-case percent escapes.
    static QByteArray EncodeQueryPart(const QString& text);
    static QByteArray DesignQuery(const models::library::LibrarySearchRequest& request);
    static QByteArray FontQuery(const models::library::FontsSearchRequest& request);

private:
    CloudReports Reports() const;
    template <typename T> QCoro::Task<std::optional<T>> getRecord(QString url, QString what, T failure);

    std::shared_ptr<ISecureStorage> _secureStorage;
    std::shared_ptr<LibraryApiSetup> _apiConfig;
    RestClientServices _services;
    CloudHttpClient _client;
};

} // namespace cloud
