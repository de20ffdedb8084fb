#include "VaultRoutes.h"

#include "AccountStore.h"
#include "Fixtures.h"
#include "RouteTable.h"
#include "core/InvariantNumber.h"
#include "document/KyxThumbnailHelper.h"
#include "document/kyx/KyxRootTagScanner.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <istream>
#include <map>
#include <memory>
#include <streambuf>

namespace cloudtest {

namespace {

struct StoredFile {
    std::string id;
    QString name;
    QString type;
    QByteArray content;
    int version = 1;
    QDateTime lastModified;
    QDateTime importDate;
    bool inTrash = false;
    bool starred = false;
    QStringList albums; // album ids
    std::optional<document::KyxThumbnailHelper::Thumbnail> thumbnail;
    // A kyx design's content size, as the vault reports a design's size.
    std::optional<double> widthInMm;
    std::optional<double> heightInMm;
};

// Reads a kyx file's start tag from the bytes in place (uploads can be large).
class BytesBuffer : public std::streambuf {
public:
    explicit BytesBuffer(const QByteArray& bytes) {
        char* start = const_cast<char*>(bytes.constData());
        setg(start, start, start + bytes.size());
    }
};

void setContent(StoredFile& file, QByteArray content) {
    file.content = std::move(content);
    BytesBuffer buffer(file.content);
    std::istream stream(&buffer);
    file.thumbnail = document::KyxThumbnailHelper::ExtractPngThumbnailFromKyxStream(stream);
    file.widthInMm.reset();
    file.heightInMm.reset();
    BytesBuffer again(file.content);
    std::istream root(&again);
    const auto tag = document::KyxRootTagScanner::ScanFirstStartTag(root);
    if (!tag || tag->name != "kyx")
        return;
    const auto size = [&](const char* name) -> std::optional<double> {
        const auto found = tag->attributes.find(name);
        return found == tag->attributes.end() ? std::nullopt : core::parseDouble(found->second);
    };
    file.widthInMm = size("content-bounding-width-in-mm");
    file.heightInMm = size("content-bounding-height-in-mm");
}

const nlohmann::json* fixtureAlbum(const QString& id) {
    for (const nlohmann::json& album : Fixture("vault-albums.json")["views"]) {
        if (QString::fromStdString(album.value("id", "")) == id)
            return &album;
    }
    return nullptr;
}

} // namespace

// Files by account e-mail; ids are unique across accounts.
struct VaultFiles::State {
    QMutex mutex;
    std::map<QString, std::vector<StoredFile>> files;
    int nextId = 1;
    QString dataFolder;

    QString path() const { return QDir(dataFolder).filePath(QStringLiteral("vault.json")); }
    // Called with the mutex held after every change.
    void save() const;
    void load();

    StoredFile* find(const QString& email, const QString& id) {
        for (StoredFile& file : files[email]) {
            if (QString::fromStdString(file.id) == id && !file.inTrash)
                return &file;
        }
        return nullptr;
    }
};

namespace {

QString timeText(const QDateTime& time) { return time.toString(Qt::ISODateWithMs); }

} // namespace

void VaultFiles::State::save() const {
    if (dataFolder.isEmpty())
        return;
    nlohmann::json accounts = nlohmann::json::object();
    for (const auto& [email, owned] : files) {
        nlohmann::json list = nlohmann::json::array();
        for (const StoredFile& f : owned) {
            nlohmann::json albums = nlohmann::json::array();
            for (const QString& album : f.albums)
                albums.push_back(album.toStdString());
            list.push_back({{"id", f.id},
                            {"name", f.name.toStdString()},
                            {"type", f.type.toStdString()},
                            {"content", f.content.toBase64().toStdString()},
                            {"version", f.version},
                            {"lastModified", timeText(f.lastModified).toStdString()},
                            {"importDate", timeText(f.importDate).toStdString()},
                            {"inTrash", f.inTrash},
                            {"starred", f.starred},
                            {"albums", albums}});
        }
        accounts[email.toStdString()] = list;
    }
    const nlohmann::json state{{"nextId", nextId}, {"accounts", accounts}};
    QDir().mkpath(dataFolder);
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(state.dump(1))) < 0 || !file.commit())
        qWarning("cloud-testserver: could not write %s", qPrintable(path()));
}

// An unreadable file is logged and left as it is, with a copy that the next
// change does not replace; the vault starts empty.
void VaultFiles::State::load() {
    if (dataFolder.isEmpty())
        return;
    QFile file(path());
    if (!file.exists())
        return;
    const auto fail = [this](const char* why) {
        files.clear();
        nextId = 1;
        const QString kept = path() + QStringLiteral(".unreadable");
        QFile::remove(kept);
        QFile::copy(path(), kept);
        qWarning("cloud-testserver: %s is unreadable (%s; copied to %s); the vault starts empty", qPrintable(path()),
                 why, qPrintable(kept));
    };
    if (!file.open(QIODevice::ReadOnly))
        return fail("cannot open");
    const nlohmann::json state = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!state.is_object() || !state.contains("accounts") || !state["accounts"].is_object())
        return fail("not a vault state");
    try {
        nextId = state.at("nextId").get<int>();
        for (const auto& [email, list] : state["accounts"].items()) {
            std::vector<StoredFile>& owned = files[QString::fromStdString(email)];
            for (const nlohmann::json& item : list) {
                StoredFile f;
                f.id = item.at("id").get<std::string>();
                f.name = QString::fromStdString(item.at("name").get<std::string>());
                f.type = QString::fromStdString(item.at("type").get<std::string>());
                setContent(f, QByteArray::fromBase64(QByteArray::fromStdString(item.at("content").get<std::string>())));
                f.version = item.at("version").get<int>();
                f.lastModified = QDateTime::fromString(QString::fromStdString(item.at("lastModified").get<std::string>()),
                                                       Qt::ISODateWithMs);
                f.importDate = QDateTime::fromString(QString::fromStdString(item.at("importDate").get<std::string>()),
                                                     Qt::ISODateWithMs);
                f.inTrash = item.at("inTrash").get<bool>();
                f.starred = item.at("starred").get<bool>();
                for (const nlohmann::json& album : item.at("albums")) {
                    const QString id = QString::fromStdString(album.get<std::string>());
                    if (fixtureAlbum(id)) // albums come from the fixture, which may have changed
                        f.albums.append(id);
                }
                owned.push_back(std::move(f));
            }
        }
    } catch (const nlohmann::json::exception& error) {
        fail(error.what());
    }
}

VaultFiles::VaultFiles(QString dataFolder) : m_state(std::make_unique<State>()) {
    m_state->dataFolder = std::move(dataFolder);
    m_state->load();
}
VaultFiles::~VaultFiles() = default;

bool VaultFiles::Star(const QString& email, const QString& fileId, bool starred) {
    QMutexLocker lock(&m_state->mutex);
    StoredFile* file = m_state->find(email, fileId);
    if (file) {
        file->starred = starred;
        m_state->save();
    }
    return file;
}

bool VaultFiles::PlaceInAlbum(const QString& email, const QString& fileId, const QString& albumId) {
    QMutexLocker lock(&m_state->mutex);
    StoredFile* file = m_state->find(email, fileId);
    if (!file || !fixtureAlbum(albumId))
        return false;
    if (!file->albums.contains(albumId))
        file->albums.append(albumId);
    m_state->save();
    return true;
}

void VaultFiles::Forget(const QString& email) {
    QMutexLocker lock(&m_state->mutex);
    if (m_state->files.erase(email))
        m_state->save();
}

std::vector<VaultFiles::File> VaultFiles::Files(const QString& email) const {
    QMutexLocker lock(&m_state->mutex);
    std::vector<File> files;
    const auto account = m_state->files.find(email);
    if (account == m_state->files.end())
        return files;
    for (const StoredFile& file : account->second)
        files.push_back({QString::fromStdString(file.id), file.name, file.type, file.content, file.version, file.inTrash});
    return files;
}

QList<QByteArray> VaultFiles::LiveContents(const QString& email, const QString& name) const {
    QList<QByteArray> found;
    for (const File& file : Files(email)) {
        if (file.name == name && !file.inTrash)
            found << file.content;
    }
    return found;
}

namespace {

using VaultState = VaultFiles::State;

nlohmann::json details(const StoredFile& file) {
    nlohmann::json albums = nlohmann::json::array();
    for (const QString& id : file.albums) {
        const nlohmann::json& album = *fixtureAlbum(id);
        albums.push_back({{"id", album["id"]}, {"name", album["name"]}, {"isSystemDefined", album["isSystemDefined"]}});
    }
    nlohmann::json record{{"id", file.id},
                          {"name", file.name.toStdString()},
                          {"type", file.type.toStdString()},
                          {"size", file.content.size()},
                          {"version", file.version},
                          {"lastModified", file.lastModified.toString(Qt::ISODateWithMs).toStdString()},
                          {"importDate", file.importDate.toString(Qt::ISODateWithMs).toStdString()},
                          {"inTrash", file.inTrash},
                          {"starred", file.starred},
                          {"albums", albums}};
    if (file.widthInMm && file.heightInMm) {
        record["widthInMm"] = *file.widthInMm;
        record["heightInMm"] = *file.heightInMm;
    }
    if (file.thumbnail) {
        record["fileThumbnail"] = {{"type", "png"},
                                   {"widthInPx", file.thumbnail->width},
                                   {"heightInPx", file.thumbnail->height},
                                   {"size", file.thumbnail->png.size()}};
    }
    return record;
}

Reply jsonReply(const nlohmann::json& value) { return Reply::Json(200, QByteArray::fromStdString(value.dump())); }

// The one file part of a multipart form body: its file name and bytes.
std::optional<std::pair<QString, QByteArray>> filePart(const RequestContext& r) {
    static const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto match = boundaryPattern.match(QString::fromLatin1(r.Header("Content-Type")));
    if (!r.Header("Content-Type").startsWith("multipart/form-data") || !match.hasMatch())
        return std::nullopt;
    const QByteArray delimiter = "--" + match.captured(1).toLatin1();
    std::vector<QByteArray> parts;
    qsizetype at = r.body.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size();
        if (r.body.mid(start, 2) == "--")
            break;
        const qsizetype next = r.body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            return std::nullopt;
        parts.push_back(r.body.mid(start + 2, next - start - 2));
        at = next + 2;
    }
    if (parts.size() != 1)
        return std::nullopt;
    const QByteArray& part = parts[0];
    const qsizetype headerEnd = part.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QByteArray headers = part.left(headerEnd);
    QString fileName;
    static const QRegularExpression extended(QStringLiteral("filename\\*=UTF-8''([^;\\r\\n]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral("filename=\"([^\"]*)\""));
    const QString headerText = QString::fromUtf8(headers);
    if (const auto m = extended.match(headerText); m.hasMatch())
        fileName = QUrl::fromPercentEncoding(m.captured(1).toLatin1());
    else if (const auto p = plain.match(headerText); p.hasMatch())
        fileName = p.captured(1);
    if (fileName.isEmpty() || !headerText.contains(QLatin1String("name=\"file\"")))
        return std::nullopt;
    return std::make_pair(fileName, part.mid(headerEnd + 4));
}

void nameFile(StoredFile& file, const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    file.name = dot > 0 ? fileName.left(dot) : fileName;
    file.type = dot > 0 ? fileName.mid(dot + 1).toLower() : QString();
}

// The search's typed members, when present, must have their types.
bool readable(const nlohmann::json& body) {
    const auto is = [&body](const char* name, bool (nlohmann::json::*check)() const noexcept) {
        const auto member = body.find(name);
        return member == body.end() || ((*member).*check)();
    };
    return is("starred", &nlohmann::json::is_boolean) && is("unsorted", &nlohmann::json::is_boolean) &&
           is("pageIndex", &nlohmann::json::is_number_integer) && is("sortBy", &nlohmann::json::is_string) &&
           is("sortOrder", &nlohmann::json::is_string);
}

// "a before b" by the search's sort member; 0 when they are equal by it.
using FileOrder = int (*)(const StoredFile& a, const StoredFile& b);

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

const std::pair<const char*, FileOrder> kFileOrders[] = {
    {"LastModified", [](const StoredFile& a, const StoredFile& b) { return threeWay(a.lastModified, b.lastModified); }},
    {"Name", [](const StoredFile& a, const StoredFile& b) { return a.name.compare(b.name, Qt::CaseInsensitive); }},
    {"Type", [](const StoredFile& a, const StoredFile& b) { return a.type.compare(b.type, Qt::CaseInsensitive); }},
    {"Size", [](const StoredFile& a, const StoredFile& b) { return threeWay(a.content.size(), b.content.size()); }},
};

// Sorts as the search asks ("sortBy" of kFileOrders, "sortOrder" asc or
// desc, asc when absent); without "sortBy" the stored order stays. Files
// equal by the member keep their upload order, reversed by desc, so a
// descending order is the ascending one read backwards. False for a member
// or order the service does not know.
bool sortFound(std::vector<const StoredFile*>& found, const nlohmann::json& body) {
    const auto by = body.find("sortBy");
    if (by == body.end())
        return true;
    const QString name = QString::fromStdString(by->get<std::string>());
    const QString order = QString::fromStdString(body.value("sortOrder", std::string("asc"))).toLower();
    FileOrder compare = nullptr;
    for (const auto& [member, fileOrder] : kFileOrders) {
        if (name.compare(QLatin1String(member), Qt::CaseInsensitive) == 0)
            compare = fileOrder;
    }
    if (!compare || (order != QLatin1String("asc") && order != QLatin1String("desc")))
        return false;
    // found holds pointers into the account's vector, in its order.
    std::stable_sort(found.begin(), found.end(),
                     [compare](const StoredFile* a, const StoredFile* b) { return compare(*a, *b) < 0; });
    if (order == QLatin1String("desc"))
        std::reverse(found.begin(), found.end());
    return true;
}

bool matches(const StoredFile& file, const nlohmann::json& body) {
    if (file.inTrash)
        return false;
    if (auto keyword = body.find("searchKeyword"); keyword != body.end() && keyword->is_string() &&
                                                   !file.name.contains(QString::fromStdString(keyword->get<std::string>()),
                                                                       Qt::CaseInsensitive))
        return false;
    if (auto types = body.find("fileTypes"); types != body.end() && types->is_array()) {
        bool any = false;
        for (const auto& type : *types)
            any = any || (type.is_string() && file.type == QString::fromStdString(type.get<std::string>()).toLower());
        if (!any)
            return false;
    }
    if (body.value("starred", false) && !file.starred)
        return false;
    // Selected albums and files in no album widen each other.
    const auto albums = body.find("selectedAlbums");
    const bool unsorted = body.value("unsorted", false);
    if ((albums != body.end() && albums->is_array()) || unsorted) {
        bool any = unsorted && file.albums.isEmpty();
        if (albums != body.end() && albums->is_array()) {
            for (const auto& album : *albums)
                any = any || (album.is_string() && file.albums.contains(QString::fromStdString(album.get<std::string>())));
        }
        if (!any)
            return false;
    }
    return true;
}

} // namespace

void VaultRoutes::Register(RouteTable& routes, AccountStore& accounts, VaultFiles& files) {
    VaultState* state = &files.state();
    // Runs handle with the caller's e-mail, or answers 401.
    const auto signedIn = [&accounts, state](auto handle) {
        return [&accounts, state, handle](const RequestContext& r) {
            const auto account = accounts.AccountFor(r.SessionTokenHeader());
            if (!account || r.BearerToken() != r.SessionTokenHeader())
                return Reply::Status(401);
            QMutexLocker lock(&state->mutex);
            return handle(r, account->email, *state);
        };
    };

    routes.Add(Service::Vault, "POST", QStringLiteral("/api/v1/files/search"),
               signedIn([](const RequestContext& r, const QString& email, VaultState& s) {
                   const nlohmann::json body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
                   if (!body.is_object() || !readable(body))
                       return Reply::BadRequest();
                   std::vector<const StoredFile*> found;
                   for (const StoredFile& file : s.files[email]) {
                       if (matches(file, body))
                           found.push_back(&file);
                   }
                   if (!sortFound(found, body))
                       return Reply::BadRequest();
                   // Pages count from 1; 0 (or none) is the first page too.
                   const int page = std::max(body.value("pageIndex", 1), 1);
                   nlohmann::json results = nlohmann::json::array();
                   for (size_t i = size_t(page - 1) * PageSize; i < found.size() && results.size() < PageSize; ++i)
                       results.push_back(details(*found[i]));
                   const int total = int(found.size());
                   return jsonReply({{"currentPage", page},
                                {"totalPages", (total + PageSize - 1) / PageSize},
                                {"pageSize", PageSize},
                                {"totalCount", total},
                                {"results", results}});
               }));
    routes.Add(Service::Vault, "GET", QStringLiteral("/api/v1/views"),
               signedIn([](const RequestContext&, const QString&, VaultState&) {
                   return jsonReply(Fixture("vault-albums.json"));
               }));
    routes.Add(Service::Vault, "GET", QStringLiteral("/api/v1/files/download/*"),
               signedIn([](const RequestContext& r, const QString& email, VaultState& s) {
                   const StoredFile* file = s.find(email, r.tail);
                   if (!file)
                       return Reply::Status(404);
                   Reply reply;
                   reply.headers.append({QByteArray("Content-Type"), QByteArray("application/octet-stream")});
                   reply.body = file->content;
                   return reply;
               }));
    // The image loader sends no session headers: ids are unique across accounts.
    routes.Add(Service::Vault, "GET", QStringLiteral("/api/v1/files/*"), [state](const RequestContext& r) {
        if (!r.tail.endsWith(QLatin1String("/thumbnail")))
            return Reply::Status(404);
        const QString id = r.tail.chopped(10);
        QMutexLocker lock(&state->mutex);
        for (const auto& [email, owned] : state->files) {
            for (const StoredFile& file : owned) {
                if (QString::fromStdString(file.id) != id || file.inTrash || !file.thumbnail)
                    continue;
                Reply reply;
                reply.headers.append({QByteArray("Content-Type"), QByteArray("image/png")});
                reply.body = QByteArray(reinterpret_cast<const char*>(file.thumbnail->png.data()),
                                        qsizetype(file.thumbnail->png.size()));
                return reply;
            }
        }
        return Reply::Status(404);
    });
    routes.Add(Service::Vault, "POST", QStringLiteral("/api/v1/files"),
               signedIn([](const RequestContext& r, const QString& email, VaultState& s) {
                   const auto part = filePart(r);
                   if (!part)
                       return Reply::BadRequest();
                   StoredFile file;
                   file.id = "file-" + std::to_string(s.nextId++);
                   nameFile(file, part->first);
                   setContent(file, part->second);
                   file.lastModified = file.importDate = QDateTime::currentDateTimeUtc();
                   s.files[email].push_back(file);
                   s.save();
                   return jsonReply(details(file));
               }));
    routes.Add(Service::Vault, "PUT", QStringLiteral("/api/v1/files/*"),
               signedIn([](const RequestContext& r, const QString& email, VaultState& s) {
                   const bool rename = r.tail.endsWith(QLatin1String("/rename"));
                   StoredFile* file = s.find(email, rename ? r.tail.chopped(7) : r.tail);
                   if (!file)
                       return Reply::Status(404);
                   if (rename) {
                       const nlohmann::json title = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
                       if (!title.is_string())
                           return Reply::BadRequest();
                       file->name = QString::fromStdString(title.get<std::string>());
                   } else {
                       const auto part = filePart(r);
                       if (!part)
                           return Reply::BadRequest();
                       setContent(*file, part->second);
                       ++file->version;
                   }
                   file->lastModified = QDateTime::currentDateTimeUtc();
                   s.save();
                   return jsonReply(details(*file));
               }));
    routes.Add(Service::Vault, "DELETE", QStringLiteral("/api/v1/files/*"),
               signedIn([](const RequestContext& r, const QString& email, VaultState& s) {
                   StoredFile* file = s.find(email, r.tail);
                   if (!file)
                       return Reply::Status(404);
                   file->inTrash = true;
                   s.save();
                   return Reply::Status(204);
               }));
}

} // namespace cloudtest
