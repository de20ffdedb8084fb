#pragma once
// The hub: application clients that register under an id of their own, a
// mailbox per client fetched by long polls, the account's machines (fixture
// machines plus the live clients) and their status, and a file area per
// account. Thread-safe: tests look into it from their own thread.
#include <QMutex>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace cloudtest {

class AccountStore;
class LaterReply;
class RouteTable;

class HubState {
public:
    // How long a registration lives without being renewed.
    static constexpr std::chrono::seconds RegistrationLifetime{60};
    // The longest a poll is held.
    static constexpr int MaxPollHoldMs = 5000;

    // The registration body a client sent last; null when it is not registered.
    nlohmann::json Registration(const QString& clientId) const;
    // The account's file area: [{"name", "id", "files": [{"name", "size", "content"}]}], root files under id "".
    nlohmann::json FileArea(const QString& email) const;

private:
    friend struct HubRouteHandlers;
    struct Client {
        QString email;
        nlohmann::json registration;
        std::chrono::steady_clock::time_point registered;
    };
    struct Folder {
        std::string name;
        std::string id;
        nlohmann::json files = nlohmann::json::array();
    };

    mutable QMutex m_mutex;
    std::map<QString, Client> m_clients;
    std::map<QString, std::vector<nlohmann::json>> m_mailboxes;
    std::map<QString, std::weak_ptr<LaterReply>> m_polls;
    std::map<QString, std::vector<Folder>> m_fileAreas; // by lower-case e-mail
    qint64 m_metaVersion = 1;
};

namespace HubRoutes {
void Register(RouteTable& routes, AccountStore& accounts, HubState& hub);
}

} // namespace cloudtest
