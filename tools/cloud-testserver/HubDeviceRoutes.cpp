#include "HubDeviceRoutes.h"

#include "AccountStore.h"
#include "JsonText.h"
#include "RouteTable.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace cloudtest {

namespace {

// Kept in the account's "hub" state: device id -> {platform, pushid, language}.
constexpr const char* kRegistrations = "pushRegistrations";

std::string member(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::json& registrations(Account& account) {
    nlohmann::json& hub = account.data["hub"];
    if (!hub.is_object())
        hub = nlohmann::json::object();
    nlohmann::json& list = hub[kRegistrations];
    if (!list.is_object())
        list = nlohmann::json::object();
    return list;
}

// Changes the caller's registrations with the body's device id: 401 without
// a known session, 400 without a device id, else 204.
Reply changeRegistrations(AccountStore& accounts, const RequestContext& r,
                          const std::function<void(nlohmann::json&, const std::string&, const nlohmann::json&)>& change) {
    const auto account = accounts.AccountFor(r.SessionTokenHeader());
    if (!account)
        return Reply::Status(401);
    const auto body = JsonObjectIn(r.body);
    const std::string device = body ? member(*body, "deviceid") : std::string();
    if (device.empty())
        return Reply::BadRequest();
    accounts.Update(account->email, [&](Account& a) { change(registrations(a), device, *body); });
    return Reply::Status(204);
}

} // namespace

void HubDeviceRoutes::Register(RouteTable& routes, AccountStore& accounts) {
    routes.Add(Service::Hub, "POST", QStringLiteral("/server/rest/device/registerPushid"),
               [&accounts](const RequestContext& r) {
                   return changeRegistrations(accounts, r, [](nlohmann::json& list, const std::string& device,
                                                              const nlohmann::json& body) {
                       list[device] = {{"platform", member(body, "platform")},
                                       {"pushid", member(body, "pushid")},
                                       {"language", member(body, "language")}};
                   });
               });
    routes.Add(Service::Hub, "POST", QStringLiteral("/server/rest/device/unregisterPushid"),
               [&accounts](const RequestContext& r) {
                   return changeRegistrations(accounts, r,
                                              [](nlohmann::json& list, const std::string& device,
                                                 const nlohmann::json&) { list.erase(device); });
               });
}

} // namespace cloudtest
