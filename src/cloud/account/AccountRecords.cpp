#include "cloud/account/AccountRecords.h"

#include "shell/json/JsonRules.h"

namespace cloud {

namespace {

using shell::JsonRules::Member;

std::optional<nlohmann::json> object(const QByteArray& body) {
    auto value = shell::JsonRules::Parse(body);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

bool present(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json* member = Member(object, name);
    return member && !member->is_null();
}

// Reads one member into `out`; false when it is there but of the wrong kind.
bool read(const nlohmann::json& object, std::string_view name, QString& out) {
    if (!present(object, name))
        return true;
    const auto text = shell::JsonRules::Text(object, name);
    if (!text)
        return false;
    out = *text;
    return true;
}

bool read(const nlohmann::json& object, std::string_view name, qint64& out) {
    if (!present(object, name))
        return true;
    const auto number = shell::JsonRules::Integer(object, name);
    if (!number)
        return false;
    out = *number;
    return true;
}

bool read(const nlohmann::json& object, std::string_view name, QUuid& out) {
    QString text;
    if (!read(object, name, text))
        return false;
    if (text.isEmpty())
        return true;
    out = QUuid::fromString(text);
    return !out.isNull() || text == QUuid().toString(QUuid::WithoutBraces);
}

bool read(const nlohmann::json& object, std::string_view name, bool& out) {
    if (!present(object, name))
        return true;
    const auto flag = shell::JsonRules::Boolean(object, name);
    if (!flag)
        return false;
    out = *flag;
    return true;
}

void read(const nlohmann::json& object, std::string_view name, nlohmann::json& out) {
    if (const nlohmann::json* member = Member(object, name))
        out = *member;
}

nlohmann::ordered_json text(const QString& value) {
    return value.isNull() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(value.toStdString());
}

} // namespace

std::optional<LoginResponse> LoginResponse::Parse(const QByteArray& body) {
    const auto value = object(body);
    if (!value)
        return std::nullopt;
    LoginResponse response;
    if (!read(*value, "session_token", response.session_token) ||
        !read(*value, "expires_after_in_seconds", response.expires_after_in_seconds))
        return std::nullopt;
    if (response.session_token.isEmpty() || response.expires_after_in_seconds.isNull())
        return std::nullopt;
    return response;
}

std::optional<ResponseErrors> ResponseErrors::Parse(const QByteArray& body) {
    const auto value = object(body);
    if (!value)
        return std::nullopt;
    const nlohmann::json* errors = Member(*value, "Errors");
    if (!errors || !errors->is_array())
        return std::nullopt;
    ResponseErrors result;
    for (const auto& item : *errors) {
        if (!item.is_string())
            return std::nullopt;
        result.Errors << QString::fromStdString(item.get<std::string>());
    }
    return result;
}

std::optional<User> User::Parse(const QByteArray& text) {
    const auto value = object(text);
    if (!value)
        return std::nullopt;
    const nlohmann::json& o = *value;
    User user;
    const bool ok = read(o, "Id", user.Id) && read(o, "LarkspurId", user.LarkspurId) && read(o, "Email", user.Email) &&
                    read(o, "SecurityStamp", user.SecurityStamp) && read(o, "FirstName", user.FirstName) &&
                    read(o, "LastName", user.LastName) && read(o, "Country", user.Country) &&
                    read(o, "BirthMonth", user.BirthMonth) && read(o, "PreferredCulture", user.PreferredCulture) &&
                    read(o, "IsEmployee", user.IsEmployee);
    if (!ok)
        return std::nullopt;
    read(o, "PhoneNumber", user.PhoneNumber);
    read(o, "Gender", user.Gender);
    read(o, "Address1", user.Address1);
    read(o, "City", user.City);
    read(o, "State", user.State);
    read(o, "PostalCode", user.PostalCode);
    read(o, "BirthYear", user.BirthYear);
    if (present(o, "LarkspurActiveDevices")) {
        const nlohmann::json& devices = *Member(o, "LarkspurActiveDevices");
        if (!devices.is_array())
            return std::nullopt;
        user.LarkspurActiveDevices.assign(devices.begin(), devices.end());
    }
    return user;
}

QByteArray RegisterPushId::ToJson() const {
    return shell::JsonRules::WriteBytes(nlohmann::ordered_json{
        {"deviceid", text(deviceid)}, {"platform", text(platform)}, {"pushid", text(pushid)},
        {"language", text(language)}});
}

QByteArray UnRegisterPushId::ToJson() const {
    return shell::JsonRules::WriteBytes(
        nlohmann::ordered_json{{"deviceid", text(deviceid)}, {"platform", text(platform)}, {"pushid", text(pushid)}});
}

std::optional<UpdateCheckResponse> UpdateCheckResponse::Parse(const QByteArray& body) {
    const auto value = object(body);
    if (!value)
        return std::nullopt;
    UpdateCheckResponse response;
    QString url;
    QString version;
    if (!read(*value, "DownloadUrl", url) || !read(*value, "VersionNumber", version))
        return std::nullopt;
    if (!url.isNull())
        response.DownloadUrl = url;
    if (!version.isNull())
        response.VersionNumber = version;
    return response;
}

} // namespace cloud
