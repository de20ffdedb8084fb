#include "cloud/vault/Vault2API.h"

#include "cloud/ISecureStorage.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/http/CloudHttpHandler.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "cloud/vault/RestReplies.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/json/JsonRules.h"

#include <QUrl>
#include <QUuid>

namespace cloud {

using namespace models::vault;
using records::ReadBody;
using records::ReportException;
using records::SendAndRead;
using records::SendChecked;

namespace {

const char* sortByName(SortBy sortBy) {
    switch (sortBy) {
    case SortBy::LastModified: return "LastModified";
    case SortBy::Name: return "Name";
    case SortBy::Type: return "Type";
    case SortBy::Size: return "Size";
    }
    return nullptr;
}

const char* sortOrderName(SortDirection direction) {
    switch (direction) {
    case SortDirection::Ascending: return "asc";
    case SortDirection::Descending: return "desc";
    }
    return nullptr;
}

nlohmann::ordered_json texts(const QStringList& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const QString& item : list)
        array.push_back(item.toStdString());
    return array;
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The file part's disposition. The plain filename carries the UTF-8 name with
// quote and line breaks escaped (they would end the parameter or the header);
// filename* is the exact name in the extended form.
QByteArray fileDisposition(const QString& fileName) {
    QByteArray plain = fileName.toUtf8();
    plain.replace('%', "%25").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return "form-data; name=\"file\"; filename=\"" + plain + "\"; filename*=UTF-8''" +
           QUrl::toPercentEncoding(fileName, "!#$&+^`|~");
}

// A multipart form body of the one file part, framed as Qt frames its own.
void setUploadBody(HttpRequest& request, const QString& fileName, const QByteArray& contents) {
    const QByteArray boundary = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    request.contentType = "multipart/form-data; boundary=\"" + boundary + '"';
    request.body = "--" + boundary + "\r\nContent-Disposition: " + fileDisposition(fileName) + "\r\n\r\n" + contents +
                   "\r\n--" + boundary + "--\r\n";
}

} // namespace

Vault2API::Vault2API(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<VaultApiSetup> apiConfig,
                     RestClientServices services)
    : _secureStorage(std::move(secureStorage)), _apiConfig(std::move(apiConfig)), _services(std::move(services)),
      _client(_services.handler ? _services.handler : std::make_shared<CloudHttpHandler>(), _services.session,
              SessionHeaders::Both, _services.timings.VaultAndLibrary) {}

Vault2API::~Vault2API() = default;

QString Vault2API::SessionToken() const { return _services.session->Token(); }

CloudReports Vault2API::Reports() const {
    return CloudReports(_services.crashReporter ? _services.crashReporter : shell::ICrashReporter::Current(),
                        _services.session);
}

QCoro::Task<> Vault2API::InitializeAsync() {
    auto reading = _secureStorage->GetAsync(SecureStorageExtensions::SessionToken);
    const std::optional<QString> stored = co_await std::move(reading);
    if (stored && !stored->isEmpty())
        _services.session->SetToken(*stored);
}

QByteArray Vault2API::SearchBody(int pageIndex, SortBy sortBy, SortDirection sortDirection, bool isStarred,
                                 const QString& searchKeyword, const std::optional<QStringList>& albums,
                                 const std::optional<QStringList>& fileTypes, bool includeFilesWithoutAlbums) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (pageIndex > 0)
        body["PageIndex"] = pageIndex;
    if (const char* name = sortByName(sortBy))
        body["SortBy"] = name;
    if (const char* name = sortOrderName(sortDirection))
        body["SortOrder"] = name;
    if (isStarred)
        body["Starred"] = true;
    if (!searchKeyword.isEmpty())
        body["SearchKeyword"] = searchKeyword.toStdString();
    if (albums && !albums->isEmpty())
        body["SelectedAlbums"] = texts(*albums);
    if (fileTypes && !fileTypes->isEmpty())
        body["FileTypes"] = texts(*fileTypes);
    if (includeFilesWithoutAlbums)
        body["Unsorted"] = true;
    return shell::JsonRules::WriteBytes(body);
}

QCoro::Task<std::optional<std::optional<VaultSearchResult>>>
Vault2API::search(int pageIndex, SortBy sortBy, SortDirection sortDirection, bool isStarred, QString searchKeyword,
                  std::optional<QStringList> albums, std::optional<QStringList> fileTypes,
                  bool includeFilesWithoutAlbums) {
    HttpRequest request;
    request.method = "POST";
    request.url = _apiConfig->SEARCH_URL();
    request.body = SearchBody(pageIndex, sortBy, sortDirection, isStarred, searchKeyword, albums, fileTypes,
                              includeFilesWithoutAlbums);
    request.contentType = "application/json; charset=utf-8";
    auto reading = SendAndRead<VaultSearchResult>(_client, Reports(), std::move(request),
                                                  QStringLiteral("the vault search"));
    std::optional<std::optional<VaultSearchResult>> read = co_await std::move(reading);
    if (!read)
        co_return std::nullopt;
    if (*read) {
        for (FileDetails& file : (*read)->results) {
            if (file.fileThumbnail)
                file.ThumbnailURL = _apiConfig->GetThumbnailUrl(file.id);
        }
    }
    co_return std::move(*read);
}

QCoro::Task<std::optional<VaultSearchResult>>
Vault2API::PerformSearch(int pageIndex, SortBy sortBy, SortDirection sortDirection, bool isStarred,
                         QString searchKeyword, std::optional<QStringList> albums, std::optional<QStringList> fileTypes,
                         bool includeFilesWithoutAlbums) {
    auto searching = search(pageIndex, sortBy, sortDirection, isStarred, std::move(searchKeyword), std::move(albums),
                            std::move(fileTypes), includeFilesWithoutAlbums);
    std::optional<std::optional<VaultSearchResult>> found = co_await std::move(searching);
    co_return found ? std::move(*found) : VaultSearchResult{};
}

QCoro::Task<SearchFilesResult> Vault2API::SearchFilesWithResult(int pageIndex, QString searchKeyword) {
    auto searching = search(pageIndex, SortBy::LastModified, SortDirection::Descending, false,
                            std::move(searchKeyword), std::nullopt, std::nullopt, false);
    std::optional<std::optional<VaultSearchResult>> found = co_await std::move(searching);
    SearchFilesResult result;
    result.failed = !found;
    if (found && *found)
        result.page = std::move(**found);
    co_return result;
}

QCoro::Task<std::optional<QByteArray>> Vault2API::GetFileFromVault(QString fileId) {
    HttpRequest request;
    request.url = WithId(_apiConfig->FILE_URL(), fileId);
    auto sending = SendChecked(_client, Reports(), std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(sending);
    if (!reply)
        co_return std::nullopt;
    co_return reply->body.isNull() ? QByteArray("") : reply->body;
}

QCoro::Task<std::optional<AlbumResponse>> Vault2API::GetAlbums() {
    HttpRequest request;
    request.url = _apiConfig->ALBUM_URL();
    auto reading =
        SendAndRead<AlbumResponse>(_client, Reports(), std::move(request), QStringLiteral("the vault's album list"));
    std::optional<std::optional<AlbumResponse>> read = co_await std::move(reading);
    co_return read ? std::move(*read) : std::optional<AlbumResponse>(AlbumResponse{});
}

QCoro::Task<std::optional<VaultFileRenameResult>> Vault2API::RenameFile(QString fileId, QString newTitle) {
    HttpRequest request;
    request.method = "PUT";
    request.url = WithId(_apiConfig->RENAME_URL(), fileId);
    request.body = QByteArray::fromStdString(nlohmann::json(newTitle.toStdString()).dump());
    request.contentType = "application/json; charset=utf-8";
    auto reading = SendAndRead<VaultFileRenameResult>(_client, Reports(), std::move(request),
                                                      QStringLiteral("a vault rename"));
    std::optional<std::optional<VaultFileRenameResult>> read = co_await std::move(reading);
    co_return read ? std::move(*read) : std::nullopt;
}

QCoro::Task<bool> Vault2API::DeleteFile(QString fileId) {
    HttpRequest request;
    request.method = "DELETE";
    request.url = WithId(_apiConfig->DELETE_URL(), fileId);
    auto sending = SendChecked(_client, Reports(), std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(sending);
    co_return reply.has_value();
}

QCoro::Task<std::optional<FileDetails>> Vault2API::sendFile(QByteArray method, QString url, QString fileName,
                                                           QByteArray fileContents, bool* missing) {
    const CloudReports reports = Reports();
    if (isBlank(fileName)) {
        ReportException(reports, QStringLiteral("invalid file name"));
        co_return std::nullopt;
    }
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    setUploadBody(request, fileName, fileContents);
    // A second copy of a new file is a duplicate; an update is the same either way.
    request.sendOnce = request.method == "POST";
    request.headers.append({QByteArrayLiteral("Content-Disposition"), QByteArrayLiteral("form-data")});
    int refused = 0;
    auto sending = SendChecked(_client, reports, std::move(request), &refused);
    const std::optional<HttpReply> reply = co_await std::move(sending);
    if (!reply) {
        if (missing)
            *missing = refused == 404;
        co_return std::nullopt;
    }
    auto read = ReadBody<FileDetails>(*reply, reports, QStringLiteral("a vault upload"));
    if (!read || !*read)
        co_return std::nullopt;
    FileDetails file = std::move(**read);
    file.ThumbnailURL = _apiConfig->GetThumbnailUrl(file.id);
    co_return file;
}

QCoro::Task<std::optional<FileDetails>> Vault2API::UploadFile(QString fileName, QByteArray fileContents) {
    auto sending = sendFile("POST", _apiConfig->UPLOAD_URL(), std::move(fileName), std::move(fileContents), nullptr);
    co_return co_await std::move(sending);
}

QCoro::Task<std::optional<FileDetails>> Vault2API::UpdateFile(QString fileId, QString fileName,
                                                             QByteArray fileContents) {
    auto updating = UpdateFileWithResult(std::move(fileId), std::move(fileName), std::move(fileContents));
    UpdateFileResult result = co_await std::move(updating);
    co_return std::move(result.file);
}

QCoro::Task<UpdateFileResult> Vault2API::UpdateFileWithResult(QString fileId, QString fileName,
                                                              QByteArray fileContents) {
    UpdateFileResult result;
    if (isBlank(fileId)) {
        ReportException(Reports(), QStringLiteral("invalid file id"));
        co_return result;
    }
    auto sending = sendFile("PUT", WithId(_apiConfig->UPDATE_FILE_URL(), fileId), std::move(fileName),
                            std::move(fileContents), &result.fileMissing);
    result.file = co_await std::move(sending);
    co_return result;
}

QString Vault2API::BrowseVaultUrl() const { return _apiConfig->BrowseVaultUrl(); }

} // namespace cloud
