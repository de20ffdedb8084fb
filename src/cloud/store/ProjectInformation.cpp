#include "cloud/store/ProjectInformation.h"

#include "shell/json/JsonRules.h"

namespace cloud {
namespace {

using shell::JsonRules::Member;

nlohmann::ordered_json TextOrNull(const std::optional<QString>& text) {
    if (!text)
        return nullptr;
    return text->toStdString();
}

// Reads one member into out; false when present with the wrong kind.
bool ReadText(const nlohmann::json& object, const char* name, std::optional<QString>& out) {
    const nlohmann::json* member = Member(object, name);
    if (!member || member->is_null())
        return true;
    if (!member->is_string())
        return false;
    out = QString::fromStdString(member->get<std::string>());
    return true;
}

bool ReadDate(const nlohmann::json& object, const char* name, const QTimeZone& zone,
              std::optional<SidecarDateTime>& out) {
    const nlohmann::json* member = Member(object, name);
    if (!member || member->is_null())
        return true;
    if (!member->is_string())
        return false;
    out = SidecarDateTime::Parse(member->get_ref<const std::string&>(), zone);
    return out.has_value();
}

// A marker that does not read is dropped: it only spares the vault a copy.
std::optional<PendingUpload> ReadPendingUpload(const nlohmann::json& object) {
    const nlohmann::json* member = Member(object, "pendingUpload");
    if (!member || !member->is_object())
        return std::nullopt;
    const nlohmann::json* title = Member(*member, "title");
    const nlohmann::json* size = Member(*member, "size");
    const nlohmann::json* sha256 = Member(*member, "sha256");
    if (!title || !title->is_string() || !size || !size->is_number_integer() || !sha256 || !sha256->is_string())
        return std::nullopt;
    PendingUpload pending;
    pending.title = QString::fromStdString(title->get<std::string>());
    pending.size = size->get<qint64>();
    pending.sha256 = QByteArray::fromStdString(sha256->get<std::string>());
    return pending;
}

} // namespace

QByteArray ProjectInformation::ToJson() const {
    nlohmann::ordered_json json;
    json["fileUploadId"] = TextOrNull(FileUploadId);
    json["name"] = TextOrNull(Name);
    json["folderPath"] = TextOrNull(FolderPath);
    json["modifiedDate"] = modifiedDate.ToText();
    json["lastSynchronized"] = lastSynchronized ? nlohmann::ordered_json(lastSynchronized->ToText()) : nullptr;
    json["type"] = TextOrNull(Type);
    json["isSavedFile"] = IsSavedFile;
    if (ownerId)
        json["ownerId"] = ownerId->toStdString();
    if (pendingUpload)
        json["pendingUpload"] = {{"title", pendingUpload->title.toStdString()},
                                 {"size", pendingUpload->size},
                                 {"sha256", pendingUpload->sha256.toStdString()}};
    if (workingCopyOf)
        json["workingCopyOf"] = workingCopyOf->toStdString();
    return QByteArray::fromStdString(json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<ProjectInformation> ProjectInformation::FromJson(const QByteArray& text, const QTimeZone& localZone,
                                                               QString* error) {
    const auto fail = [error](const QString& why) -> std::optional<ProjectInformation> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const std::optional<nlohmann::json> json = shell::JsonRules::Parse(text, error);
    if (!json)
        return std::nullopt;
    if (!json->is_object())
        return fail(QStringLiteral("the sidecar is not a JSON object"));
    ProjectInformation record;
    std::optional<SidecarDateTime> modified;
    if (!ReadText(*json, "fileUploadId", record.FileUploadId) || !ReadText(*json, "name", record.Name) ||
        !ReadText(*json, "folderPath", record.FolderPath) || !ReadText(*json, "type", record.Type) ||
        !ReadText(*json, "ownerId", record.ownerId) || !ReadText(*json, "workingCopyOf", record.workingCopyOf))
        return fail(QStringLiteral("a text member of the sidecar is not text"));
    if (!ReadDate(*json, "modifiedDate", localZone, modified) ||
        !ReadDate(*json, "lastSynchronized", localZone, record.lastSynchronized))
        return fail(QStringLiteral("a date of the sidecar does not read"));
    // modifiedDate is a plain date: null does not fit it, absence keeps the minimum.
    const nlohmann::json* modifiedMember = Member(*json, "modifiedDate");
    if (modifiedMember && modifiedMember->is_null())
        return fail(QStringLiteral("modifiedDate is null"));
    if (modified)
        record.modifiedDate = *modified;
    if (const nlohmann::json* saved = Member(*json, "isSavedFile")) {
        if (!saved->is_boolean())
            return fail(QStringLiteral("isSavedFile is not a boolean"));
        record.IsSavedFile = saved->get<bool>();
    }
    record.pendingUpload = ReadPendingUpload(*json);
    return record;
}

ProjectInformation ProjectInformation::Salvage(const QByteArray& text, const QTimeZone& localZone) {
    ProjectInformation record;
    const std::optional<nlohmann::json> json = shell::JsonRules::Parse(text);
    if (!json || !json->is_object())
        return record;
    // A member of the wrong kind is read as absent.
    const auto keepText = [&json](const char* name, std::optional<QString>& out) {
        std::optional<QString> read;
        if (ReadText(*json, name, read))
            out = std::move(read);
    };
    keepText("fileUploadId", record.FileUploadId);
    keepText("name", record.Name);
    keepText("folderPath", record.FolderPath);
    keepText("type", record.Type);
    keepText("ownerId", record.ownerId);
    keepText("workingCopyOf", record.workingCopyOf);
    std::optional<SidecarDateTime> date;
    if (ReadDate(*json, "modifiedDate", localZone, date) && date)
        record.modifiedDate = *date;
    date.reset();
    if (ReadDate(*json, "lastSynchronized", localZone, date))
        record.lastSynchronized = date;
    if (const nlohmann::json* saved = Member(*json, "isSavedFile"); saved && saved->is_boolean())
        record.IsSavedFile = saved->get<bool>();
    record.pendingUpload = ReadPendingUpload(*json);
    return record;
}

} // namespace cloud
