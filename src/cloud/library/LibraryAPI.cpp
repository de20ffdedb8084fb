#include "cloud/library/LibraryAPI.h"

#include "cloud/ISecureStorage.h"
#include "cloud/config/LibraryApiSetup.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/http/CloudHttpHandler.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "cloud/vault/RestReplies.h"
#include "shell/crash/ICrashReporter.h"

namespace cloud {

using namespace models::library;
using records::SendAndRead;
using records::SendChecked;

namespace {

using Pairs = std::vector<std::pair<const char*, QString>>;

const char* orderName(LibrarySortDirection direction) {
    switch (direction) {
    case LibrarySortDirection::Ascending: return "asc";
    case LibrarySortDirection::Descending: return "desc";
    }
    return nullptr;
}

const char* orderKeyName(LibrarySortBy sortBy) {
    switch (sortBy) {
    case LibrarySortBy::PublishedDate: return "publishedDate";
    case LibrarySortBy::Name: return "name";
    }
    return nullptr;
}

QString joined(const std::vector<int>& ids) {
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// order, orderKey, q, offset and limit: the pairs both searches start with.
Pairs pagePairs(LibrarySortDirection direction, LibrarySortBy sortBy, const QString& query, int pageNumber,
                int pageSize) {
    Pairs pairs;
    if (const char* name = orderName(direction))
        pairs.emplace_back("order", QString::fromLatin1(name));
    if (const char* name = orderKeyName(sortBy))
        pairs.emplace_back("orderKey", QString::fromLatin1(name));
    if (!query.trimmed().isEmpty())
        pairs.emplace_back("q", query.trimmed());
    // The service takes the index of the page's last design, not its first.
    if (pageNumber > 1 && pageSize > 0)
        pairs.emplace_back("offset", QString::number(qint64(pageNumber) * pageSize - 1));
    if (pageSize > 0)
        pairs.emplace_back("limit", QString::number(pageSize));
    return pairs;
}

void addPositive(Pairs& pairs, const char* name, int value) {
    if (value > 0)
        pairs.emplace_back(name, QString::number(value));
}

QByteArray encodePairs(const Pairs& pairs) {
    QByteArray query;
    for (const auto& [name, value] : pairs) {
        if (!query.isEmpty())
            query += '&';
        query += LibraryAPI::EncodeQueryPart(QString::fromLatin1(name)) + '=' + LibraryAPI::EncodeQueryPart(value);
    }
    return query;
}

} // namespace

LibraryAPI::LibraryAPI(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<LibraryApiSetup> apiConfig,
                       RestClientServices services)
    : _secureStorage(std::move(secureStorage)), _apiConfig(std::move(apiConfig)), _services(std::move(services)),
      _client(_services.handler ? _services.handler : std::make_shared<CloudHttpHandler>(), _services.session,
              SessionHeaders::SessionToken, _services.timings.VaultAndLibrary) {}

LibraryAPI::~LibraryAPI() = default;

CloudReports LibraryAPI::Reports() const {
    return CloudReports(_services.crashReporter ? _services.crashReporter : shell::ICrashReporter::Current(),
                        _services.session);
}

QCoro::Task<> LibraryAPI::InitializeAsync() {
    auto reading = _secureStorage->GetAsync(SecureStorageExtensions::SessionToken);
    const std::optional<QString> stored = co_await std::move(reading);
    if (stored && !stored->isEmpty())
        _services.session->SetToken(*stored);
}

QByteArray LibraryAPI::EncodeQueryPart(const QString& text) {
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            QByteArrayView("-_.!*()").contains(c))
            out += c;
        else if (byte == ' ')
            out += '+';
        else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

QByteArray LibraryAPI::DesignQuery(const LibrarySearchRequest& r) {
    Pairs pairs = pagePairs(r.SortDirection, r.SortKey, r.SearchQuery, r.PageNumber, r.PageSize);
    if (!r.Categories.empty())
        pairs.emplace_back("categories", joined(r.Categories));
    if (!r.Techniques.empty())
        pairs.emplace_back("techniques", joined(r.Techniques));
    addPositive(pairs, "colorBlockCountMax", r.MaxColorBlockCount);
    addPositive(pairs, "stitchCountMax", r.MaxStichCount);
    addPositive(pairs, "widthMin", r.MinimumWidth);
    addPositive(pairs, "widthMax", r.MaximumWidth);
    addPositive(pairs, "heightMin", r.MinimumHeight);
    addPositive(pairs, "heightMax", r.MaximumHeight);
    if (r.ShowFavouritesOnly)
        pairs.emplace_back("myFavorites", QStringLiteral("true"));
    if (r.ShowPurchasedOnly)
        pairs.emplace_back("myPurchases", QStringLiteral("true"));
    pairs.emplace_back("type", QStringLiteral("crafting"));
    return encodePairs(pairs);
}

QByteArray LibraryAPI::FontQuery(const FontsSearchRequest& r) {
    Pairs pairs = pagePairs(r.SortDirection, r.SortKey, r.SearchQuery, r.PageNumber, r.PageSize);
    if (r.ShowPurchasedOnly)
        pairs.emplace_back("purchases", QStringLiteral("true"));
    return encodePairs(pairs);
}

template <typename T> QCoro::Task<std::optional<T>> LibraryAPI::getRecord(QString url, QString what, T failure) {
    HttpRequest request;
    request.url = std::move(url);
    auto reading = SendAndRead<T>(_client, Reports(), std::move(request), std::move(what));
    std::optional<std::optional<T>> read = co_await std::move(reading);
    if (!read)
        co_return failure;
    co_return std::move(*read);
}

QCoro::Task<std::optional<CategoriesResult>> LibraryAPI::GetAllCategories() {
    auto getting = getRecord<CategoriesResult>(_apiConfig->CATEGORIES_URL(), QStringLiteral("the library categories"),
                                               CategoriesResult{});
    co_return co_await std::move(getting);
}

QCoro::Task<std::optional<LibrarySearchResult>> LibraryAPI::SearchDesigns(LibrarySearchRequest request) {
    auto getting = getRecord<LibrarySearchResultV2>(
        _apiConfig->DESIGN_SEARCH_URL() + u'?' + QString::fromLatin1(DesignQuery(request)),
        QStringLiteral("a library design search"), LibrarySearchResultV2{});
    const std::optional<LibrarySearchResultV2> page = co_await std::move(getting);
    if (!page)
        co_return std::nullopt;
    co_return page->ToResult();
}

QCoro::Task<std::optional<FontsSearchResult>> LibraryAPI::SearchFonts(FontsSearchRequest request) {
    auto getting = getRecord<FontsSearchResult>(
        _apiConfig->FONTS_SEARCH_URL() + u'?' + QString::fromLatin1(FontQuery(request)),
        QStringLiteral("a library font search"), FontsSearchResult{});
    co_return co_await std::move(getting);
}

QCoro::Task<std::optional<Design>> LibraryAPI::GetDesignInformation(QString sku) {
    auto getting = getRecord<Design>(WithId(_apiConfig->DESIGN_INFO_URL(), sku, QStringLiteral("{sku}")),
                                     QStringLiteral("a library design"), Design{});
    co_return co_await std::move(getting);
}

QCoro::Task<std::optional<Font>> LibraryAPI::GetFontInformation(QString sku) {
    auto getting = getRecord<Font>(WithId(_apiConfig->FONTS_INFO_URL(), sku, QStringLiteral("{sku}")),
                                   QStringLiteral("a library font"), Font{});
    co_return co_await std::move(getting);
}

QCoro::Task<std::optional<QByteArray>> LibraryAPI::GetDesignKyx(QString sku) {
    HttpRequest request;
    request.url = WithId(_apiConfig->DESIGN_FILE_URL(), sku, QStringLiteral("{sku}"));
    auto sending = SendChecked(_client, Reports(), std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(sending);
    if (!reply)
        co_return std::nullopt;
    co_return reply->body.isNull() ? QByteArray("") : reply->body;
}

QString LibraryAPI::BrowseLibraryUrl() const { return _apiConfig->BrowseLibraryUrl(); }

} // namespace cloud
