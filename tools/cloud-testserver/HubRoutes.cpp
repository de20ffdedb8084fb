#include "HubRoutes.h"

#include "AccountStore.h"
#include "JsonText.h"
#include "Fixtures.h"
#include "RouteTable.h"
#include "ServerTypes.h"

#include <QUuid>

namespace cloudtest {

namespace {

const QString kRest = QStringLiteral("/server/rest");

QByteArray dump(const nlohmann::json& value) { return QByteArray::fromStdString(value.dump()); }

// Member lookup as the hub's own reader does it: exact names.
const nlohmann::json* at(const nlohmann::json& object, const char* name) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it != object.end() ? &*it : nullptr;
}

std::string text(const nlohmann::json* value) { return value && value->is_string() ? value->get<std::string>() : ""; }

// Scalars as the hub lists them: text.
std::string asText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// 401 unless the request carries a live session.
#define REQUIRE_ACCOUNT(accounts, request)                                                                            \
    const auto account = (accounts).AccountFor((request).SessionTokenHeader());                                        \
    if (!account)                                                                                                      \
        return Reply::Status(401);

const nlohmann::json& fixtureMachines() { return Fixture("hub-machines.json").at("machines"); }

const nlohmann::json* fixtureMachine(const QString& clientId) {
    for (const nlohmann::json& machine : fixtureMachines()) {
        if (machine.at("clientId").get<std::string>() == clientId.toStdString())
            return &machine;
    }
    return nullptr;
}

QString key(const QString& email) { return email.trimmed().toLower(); }

Reply refusedFile(const std::string& why, qint64 metaVersion, const nlohmann::json& sequence) {
    const std::string number = sequence.is_string() ? sequence.get<std::string>() : sequence.dump();
    const nlohmann::json body{{"result",
                               {{"errorMessage", why},
                                {"metaVersion", metaVersion},
                                {"operationStatus", 2},
                                {"sequenceNumber", std::strtoll(number.c_str(), nullptr, 10)}}}};
    return Reply::Json(400, dump(body));
}

} // namespace

nlohmann::json HubState::Registration(const QString& clientId) const {
    QMutexLocker lock(&m_mutex);
    const auto it = m_clients.find(clientId);
    return it != m_clients.end() ? it->second.registration : nlohmann::json();
}

nlohmann::json HubState::FileArea(const QString& email) const {
    QMutexLocker lock(&m_mutex);
    nlohmann::json area = nlohmann::json::array();
    const auto it = m_fileAreas.find(key(email));
    if (it == m_fileAreas.end())
        return area;
    for (const Folder& folder : it->second)
        area.push_back({{"name", folder.name}, {"id", folder.id}, {"files", folder.files}});
    return area;
}

struct HubRouteHandlers {
    AccountStore& accounts;
    HubState& hub;

    bool live(const HubState::Client& client) const {
        return std::chrono::steady_clock::now() - client.registered < HubState::RegistrationLifetime;
    }

    Reply registerClient(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        const auto body = JsonObjectIn(r.body);
        if (!body || r.tail.contains(QLatin1Char('/')))
            return Reply::BadRequest();
        QMutexLocker lock(&hub.m_mutex);
        auto& client = hub.m_clients[r.tail];
        // An id belongs to the account that registered it first.
        if (!client.email.isEmpty() && key(client.email) != key(account->email))
            return Reply::Status(403);
        client.email = account->email;
        client.registration = *body;
        client.registered = std::chrono::steady_clock::now();
        return Reply::Json(200, dump({{"clientId", r.tail.toStdString()}}));
    }

    Reply listClients(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        nlohmann::json list = nlohmann::json::array();
        const std::string userId = account->larkspurId.toStdString();
        const auto describe = [&](const std::string& clientId, const nlohmann::json& record, qint64 registered) {
            nlohmann::json machine{{"clientId", clientId},
                                   {"clientType", text(at(record, "clientType"))},
                                   {"clientUser", account->email.toStdString()},
                                   {"fullKey", userId + "/" + clientId},
                                   {"name", text(at(record, "name"))},
                                   {"online", "true"},
                                   {"productId", text(at(record, "productId"))},
                                   {"timeLimit", asText(HubState::RegistrationLifetime.count())},
                                   {"timestamp", asText(registered)},
                                   {"updated", asText(registered)},
                                   {"updatedWithinTimeLimit", "true"},
                                   {"userId", userId}};
            const nlohmann::json* accepted = at(record, "acceptedMessages");
            machine["acceptedMessages"] = accepted ? *accepted : nlohmann::json::array();
            list.push_back(std::move(machine));
        };
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (const nlohmann::json& machine : fixtureMachines())
            describe(machine.at("clientId").get<std::string>(), machine, now);
        QMutexLocker lock(&hub.m_mutex);
        for (const auto& [id, client] : hub.m_clients) {
            if (key(client.email) != key(account->email) || !live(client))
                continue;
            const auto age = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                              client.registered);
            describe(id.toStdString(), client.registration, now - age.count());
        }
        return Reply::Json(200, dump(list));
    }

    Reply machineStatus(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        const nlohmann::json* machine = fixtureMachine(r.tail);
        if (!machine)
            return Reply::Json(404, R"({"errors":["NotFound"]})");
        return Reply::Json(200, dump(machine->at("status")));
    }

    Reply postMessage(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        const auto body = JsonObjectIn(r.body);
        if (!body)
            return Reply::BadRequest();
        if (fixtureMachine(r.tail))
            return Reply::Json(200, "{}");
        QMutexLocker lock(&hub.m_mutex);
        const auto client = hub.m_clients.find(r.tail);
        if (client == hub.m_clients.end() || !live(client->second))
            return Reply::Json(404, R"({"errors":["NotFound"]})");
        // Messages go only between clients of one account.
        if (key(client->second.email) != key(account->email))
            return Reply::Status(403);
        auto& mailbox = hub.m_mailboxes[r.tail];
        mailbox.push_back(*body);
        if (const auto poll = hub.m_polls[r.tail].lock()) {
            poll->Answer(Reply::Json(200, dump(nlohmann::json(std::exchange(mailbox, {})))));
            hub.m_polls.erase(r.tail);
        }
        return Reply::Json(200, "{}");
    }

    Reply poll(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        QMutexLocker lock(&hub.m_mutex);
        const auto client = hub.m_clients.find(r.tail);
        if (client == hub.m_clients.end())
            return Reply::Json(404, R"({"errors":["NotFound"]})");
        if (key(client->second.email) != key(account->email))
            return Reply::Status(403);
        auto& mailbox = hub.m_mailboxes[r.tail];
        if (!mailbox.empty())
            return Reply::Json(200, dump(nlohmann::json(std::exchange(mailbox, {}))));
        bool ok = false;
        const int seconds = r.Header("Poll-Timeout").toInt(&ok);
        const int holdMs = ok && seconds >= 0 ? std::min(seconds * 1000, HubState::MaxPollHoldMs) : 0;
        if (holdMs == 0)
            return Reply::Json(200, "[]");
        // A newer poll of the same client takes over.
        if (const auto earlier = hub.m_polls[r.tail].lock())
            earlier->Answer(Reply::Json(200, "[]"));
        Reply held;
        held.later = std::make_shared<LaterReply>(holdMs, Reply::Json(200, "[]"));
        hub.m_polls[r.tail] = held.later;
        return held;
    }

    std::vector<HubState::Folder>& area(const Account& a) { return hub.m_fileAreas[key(a.email)]; }

    Reply folders(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        const auto body = JsonObjectIn(r.body);
        if (!body)
            return Reply::BadRequest();
        QMutexLocker lock(&hub.m_mutex);
        nlohmann::json list = nlohmann::json::array();
        for (const HubState::Folder& folder : area(*account))
            if (!folder.id.empty())
                list.push_back({{"name", folder.name}, {"id", folder.id}});
        return Reply::Json(200, dump({{"fileArea", {{"content", {{"folders", {{"folder", list}}}}}}},
                                      {"metaVersion", hub.m_metaVersion},
                                      {"sequence-number", body->value("sequence-number", nlohmann::json())}}));
    }

    Reply addFolder(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        const auto body = JsonObjectIn(r.body);
        const nlohmann::json* asked = body ? at(*body, "folder") : nullptr;
        const std::string name = text(asked ? at(*asked, "name") : nullptr);
        if (name.empty())
            return Reply::Json(400, R"({"errors":["FolderNameRequired"]})");
        QMutexLocker lock(&hub.m_mutex);
        HubState::Folder folder{name, QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()};
        area(*account).push_back(folder);
        ++hub.m_metaVersion;
        return Reply::Json(200, dump({{"folder", {{"name", folder.name}, {"id", folder.id}}},
                                      {"sequence-number", body->value("sequence-number", nlohmann::json())}}));
    }

    Reply addFile(const RequestContext& r) {
        REQUIRE_ACCOUNT(accounts, r)
        const auto body = JsonObjectIn(r.body);
        if (!body)
            return Reply::BadRequest();
        const nlohmann::json sequence = body->value("sequence-number", nlohmann::json(0));
        QMutexLocker lock(&hub.m_mutex);
        const nlohmann::json* file = at(*body, "file");
        const std::string name = text(file ? at(*file, "name") : nullptr);
        const nlohmann::json* content = file ? at(*file, "file-content") : nullptr;
        const nlohmann::json* parent = file ? at(*file, "parent-folder") : nullptr;
        if (name.empty())
            return refusedFile("The file has no name", hub.m_metaVersion, sequence);
        if (text(content ? at(*content, "encoding") : nullptr) != "base64")
            return refusedFile("Only base64 content is taken", hub.m_metaVersion, sequence);
        const QByteArray encoded = QByteArray::fromStdString(text(at(*content, "value")));
        const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return refusedFile("The content is not base64", hub.m_metaVersion, sequence);
        if (text(at(*file, "size")) != std::to_string((*decoded).size()))
            return refusedFile("The size does not match the content", hub.m_metaVersion, sequence);
        const nlohmann::json* parentId = parent ? at(*parent, "id") : nullptr;
        if (!parentId || !(parentId->is_string() || parentId->is_null()))
            return refusedFile("The parent folder is missing", hub.m_metaVersion, sequence);
        auto& folders = area(*account);
        const std::string folderId = text(parentId);
        auto folder = std::find_if(folders.begin(), folders.end(),
                                   [&](const HubState::Folder& f) { return f.id == folderId; });
        if (folder == folders.end()) {
            if (!folderId.empty())
                return refusedFile("No folder " + folderId, hub.m_metaVersion, sequence);
            // The root is the folder without id.
            folders.push_back({"", ""});
            folder = std::prev(folders.end());
        }
        folder->files.push_back({{"name", name}, {"size", qint64((*decoded).size())}, {"content", encoded.toStdString()}});
        ++hub.m_metaVersion;
        return Reply::Json(200, dump({{"result",
                                       {{"errorMessage", ""},
                                        {"metaVersion", hub.m_metaVersion},
                                        {"operationStatus", 0},
                                        {"sequenceNumber", 1}}}}));
    }
};

void HubRoutes::Register(RouteTable& routes, AccountStore& accounts, HubState& hub) {
    auto handlers = std::make_shared<HubRouteHandlers>(HubRouteHandlers{accounts, hub});
    const auto add = [&](const char* method, const char* path, Reply (HubRouteHandlers::*handler)(const RequestContext&)) {
        routes.Add(Service::Hub, method, kRest + QLatin1String(path),
                   [handlers, handler](const RequestContext& r) { return ((*handlers).*handler)(r); });
    };
    add("POST", "/clients/*", &HubRouteHandlers::registerClient);
    add("GET", "/clients", &HubRouteHandlers::listClients);
    add("GET", "/device/machineStatus/*", &HubRouteHandlers::machineStatus);
    add("POST", "/messages/*", &HubRouteHandlers::postMessage);
    add("GET", "/messages/*", &HubRouteHandlers::poll);
    add("POST", "/filearea/getMetaData", &HubRouteHandlers::folders);
    add("POST", "/filearea/addFolder", &HubRouteHandlers::addFolder);
    add("POST", "/filearea/addFile", &HubRouteHandlers::addFile);
}

} // namespace cloudtest
