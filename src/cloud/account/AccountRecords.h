#pragma once
// What the account service sends and takes: the login and renewal reply, the
// registration's error reply, the signed-in user's record, the push bodies
// and the update-check reply. Replies are read by the application's JSON
// rules (names without regard to case, unknown members ignored).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace cloud {

struct LoginResponse {
    QString session_token;
    QString expires_after_in_seconds;

    // None unless the body is an object with a non-empty token and a lifetime.
    static std::optional<LoginResponse> Parse(const QByteArray& body);
};

struct ResponseErrors {
    QStringList Errors;

    // None unless the body is an object whose "errors" is an array of texts.
    static std::optional<ResponseErrors> Parse(const QByteArray& body);
};

struct User {
    qint64 Id = 0;
    QUuid LarkspurId;
    QString Email;
    QUuid SecurityStamp;
    nlohmann::json PhoneNumber;
    nlohmann::json Gender;
    QString FirstName;
    QString LastName;
    nlohmann::json Address1;
    nlohmann::json City;
    nlohmann::json State;
    nlohmann::json PostalCode;
    QString Country;
    qint64 BirthMonth = 0;
    nlohmann::json BirthYear;
    QString PreferredCulture;
    std::vector<nlohmann::json> LarkspurActiveDevices;
    // A staff account of the maker (the tester switches); absent reads false.
    bool IsEmployee = false;

    // None for text that is not a JSON object or has a member of the wrong
    // kind (a number that is no whole number, a GUID that does not read).
    static std::optional<User> Parse(const QByteArray& text);
};

// Push registration bodies; a null text is written as null.
struct RegisterPushId {
    QString deviceid;
    QString platform;
    QString pushid;
    QString language;

    QByteArray ToJson() const;
};

struct UnRegisterPushId {
    QString deviceid;
    QString platform;
    QString pushid;

    QByteArray ToJson() const;
};

struct UpdateCheckResponse {
    std::optional<QString> DownloadUrl;
    std::optional<QString> VersionNumber;
    int StatusCode = 0;

    // None unless the body is a JSON object; absent texts stay none.
    static std::optional<UpdateCheckResponse> Parse(const QByteArray& body);
};

} // namespace cloud
