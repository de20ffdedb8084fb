#include "AccountRoutes.h"

#include "AccountStore.h"
#include "JsonText.h"
#include "RouteTable.h"

#include <nlohmann/json.hpp>

namespace cloudtest {

namespace {

Reply errors(int status, const QStringList& keys) {
    nlohmann::json list = nlohmann::json::array();
    for (const QString& key : keys)
        list.push_back(Utf8(key));
    return Reply::Json(status, QByteArray::fromStdString(nlohmann::json{{"errors", list}}.dump()));
}

Reply loginResponse(const IssuedToken& issued) {
    const nlohmann::ordered_json body{{"session_token", Utf8(issued.token)},
                              {"expires_after_in_seconds", std::to_string(issued.lifetimeSeconds)}};
    return Reply::Json(200, QByteArray::fromStdString(body.dump()));
}

Reply userRecord(const Account& a) {
    const nlohmann::ordered_json body{
        {"id", a.id},
        {"larkspurId", Utf8(a.larkspurId)},
        {"email", Utf8(a.email)},
        {"securityStamp", Utf8(a.securityStamp)},
        {"phoneNumber", nullptr},
        {"gender", nullptr},
        {"firstName", Utf8(a.firstName)},
        {"lastName", Utf8(a.lastName)},
        {"address1", nullptr},
        {"city", nullptr},
        {"state", nullptr},
        {"postalCode", nullptr},
        {"country", ""},
        {"birthMonth", 0},
        {"birthYear", nullptr},
        {"preferredCulture", "en-US"},
        {"larkspurActiveDevices", nlohmann::json::array()},
        {"isEmployee", AccountStore::IsStaff(a)},
    };
    return Reply::Json(200, QByteArray::fromStdString(body.dump()));
}

} // namespace

void AccountRoutes::Register(RouteTable& routes, AccountStore& accounts) {
    // The password-reset web page the sign-in page opens in the browser.
    routes.Add(Service::Account, "GET", QStringLiteral("/forgotpassword"), [](const RequestContext&) {
        Reply reply;
        reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
        reply.body = "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Reset your password</title></head>"
                     "<body style='font:16px sans-serif;padding:16px'><h1>Reset your password</h1>"
                     "<p>The local cloud sends no mail: the demo account's password is the one scripts/run "
                     "printed.</p></body></html>";
        return reply;
    });
    routes.Add(Service::Account, "POST", QStringLiteral("/api/Account/Login"), [&accounts](const RequestContext& r) {
        const auto issued = accounts.Login(r.FormField(QStringLiteral("Email")), r.FormField(QStringLiteral("Password")));
        return issued ? loginResponse(*issued) : errors(401, {QStringLiteral("IAM.Error.Login.Failed")});
    });
    routes.Add(Service::Account, "POST", QStringLiteral("/api/Account/Register"), [&accounts](const RequestContext& r) {
        const QStringList refused = accounts.Register(
            r.FormField(QStringLiteral("FirstName")), r.FormField(QStringLiteral("LastName")),
            r.FormField(QStringLiteral("Email")), r.FormField(QStringLiteral("Password")),
            r.FormField(QStringLiteral("ConfirmPassword")));
        return refused.isEmpty() ? Reply::Json(200, "{}") : errors(400, refused);
    });
    routes.Add(Service::Account, "GET", QStringLiteral("/api/account/RenewToken"), [&accounts](const RequestContext& r) {
        const auto issued = accounts.Renew(r.BearerToken());
        return issued ? loginResponse(*issued) : Reply::Status(401);
    });
    routes.Add(Service::Account, "GET", QStringLiteral("/api/User/CurrentUser"), [&accounts](const RequestContext& r) {
        const auto account = accounts.AccountFor(r.BearerToken());
        return account ? userRecord(*account) : Reply::Status(401);
    });
}

} // namespace cloudtest
