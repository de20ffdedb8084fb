#include "cloud/hub/HubRecords.h"

#include "cloud/vault/RecordReader.h"
#include "shell/json/JsonRules.h"

namespace cloud {

namespace {

using records::ReadRecord;
using shell::JsonRules::Member;

// Exact texts; two absent texts are equal, an absent and an empty one are not.
bool sameText(const QString& a, const QString& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

// The member as an object, none when absent or of another kind.
const nlohmann::json* object(const nlohmann::json* value, std::string_view name) {
    if (!value || !value->is_object())
        return nullptr;
    const nlohmann::json* member = Member(*value, name);
    return member && member->is_object() ? member : nullptr;
}

std::optional<nlohmann::json> parseObject(const QByteArray& body) {
    auto value = shell::JsonRules::Parse(body);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<AcceptedMachineMessage> AcceptedMachineMessage::FromJson(const nlohmann::json& value) {
    return ReadRecord<AcceptedMachineMessage>(value, [](records::Reader& read, AcceptedMachineMessage& r) {
        read("id", r.Id);
        read("parameters", r.Parameters);
    });
}

bool MachineStatus::SameColorBlockAndMode(const MachineStatus* other) const {
    return other && sameText(ColorBlockId, other->ColorBlockId) && sameText(ColorBlockType, other->ColorBlockType) &&
           sameText(CurrentState, other->CurrentState) && sameText(Mode, other->Mode);
}

bool MachineStatus::Equals(const MachineStatus* other) const {
    return other && SameColorBlockAndMode(other) && ColorBlockStitchNumber == other->ColorBlockStitchNumber &&
           DesignStitchNumber == other->DesignStitchNumber;
}

std::optional<MachineStatus> MachineStatus::FromJson(const nlohmann::json& value) {
    return ReadRecord<MachineStatus>(value, [](records::Reader& read, MachineStatus& r) {
        read("ColorBlockId", r.ColorBlockId);
        read("ColorBlockListMonochrome", r.ColorBlockListMonochrome);
        read("ColorBlocks", r.ColorBlocks);
        read("ColorBlockStitchNumber", r.ColorBlockStitchNumber);
        read("ColorBlockType", r.ColorBlockType);
        read("CurrentState", r.CurrentState);
        read("DesignImagePng", r.DesignImagePng);
        read("DesignName", r.DesignName);
        read("DesignNumStitches", r.DesignNumStitches);
        read("DesignStitchNumber", r.DesignStitchNumber);
        read("EstimatedTimeToNextStopInSeconds", r.EstimatedTimeToNextStopInSeconds);
        read("MachineId", r.MachineId);
        read("MachineName", r.MachineName);
        read("Mode", r.Mode);
        read("Time", r.Time);
    });
}

void MachineDescription::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

std::shared_ptr<MachineDescription> MachineDescription::FromJson(const nlohmann::json& value) {
    if (!value.is_object())
        return nullptr;
    auto machine = std::make_shared<MachineDescription>();
    records::Reader read(value);
    read("clientId", machine->clientId);
    read("clientType", machine->clientType);
    read("clientUser", machine->clientUser);
    read("fullKey", machine->fullKey);
    read("name", machine->m_name);
    read("online", machine->online);
    read("productId", machine->productId);
    read("timeLimit", machine->timeLimit);
    read("timestamp", machine->timestamp);
    read("updated", machine->updated);
    read("updatedWithinTimeLimit", machine->updatedWithinTimeLimit);
    read("userId", machine->userId);
    read("AcceptedMessages", machine->AcceptedMessages);
    read("Status", machine->Status);
    return read.ok() ? machine : nullptr;
}

QByteArray MachineMessage::ToJson() const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const MachineMessageParameter& p : Parameters)
        parameters.push_back({{"Key", p.Key.toStdString()}, {"Value", p.Value.toStdString()}});
    const nlohmann::ordered_json body{{"Id", Id.toStdString()},
                                      {"SenderId", SenderId.toStdString()},
                                      {"SenderName", SenderName.toStdString()},
                                      {"Parameters", std::move(parameters)}};
    return shell::JsonRules::WriteBytes(body);
}

std::optional<FileAreaFolder> FileAreaFolder::FromJson(const nlohmann::json& value) {
    return ReadRecord<FileAreaFolder>(value, [](records::Reader& read, FileAreaFolder& r) {
        read("Name", r.Name);
        read("Id", r.Id);
    });
}

std::optional<std::vector<FileAreaFolder>> FileAreaFolders(const QByteArray& body) {
    const auto reply = parseObject(body);
    if (!reply)
        return std::nullopt;
    const nlohmann::json* folders = object(object(object(&*reply, "FileArea"), "Content"), "Folders");
    if (!folders)
        return std::nullopt;
    const nlohmann::json* list = Member(*folders, "Folder");
    if (!list || !list->is_array())
        return std::nullopt;
    std::vector<FileAreaFolder> result;
    for (const nlohmann::json& item : *list) {
        if (auto folder = FileAreaFolder::FromJson(item))
            result.push_back(std::move(*folder));
        else
            return std::nullopt;
    }
    return result;
}

std::optional<FileAreaFolder> CreatedFolder(const QByteArray& body) {
    const auto reply = parseObject(body);
    const nlohmann::json* folder = reply ? object(&*reply, "Folder") : nullptr;
    return folder ? FileAreaFolder::FromJson(*folder) : std::nullopt;
}

std::optional<AddFileResult> AddFileResult::FromJson(const nlohmann::json& value) {
    return ReadRecord<AddFileResult>(value, [](records::Reader& read, AddFileResult& r) {
        read("ErrorMessage", r.ErrorMessage);
        read("MetaVersion", r.MetaVersion);
        read("OperationStatus", r.OperationStatus);
        read("SequenceNumber", r.SequenceNumber);
    });
}

std::optional<AddFileMachineStatus> AddFileMachineStatus::FromJson(const nlohmann::json& value) {
    return ReadRecord<AddFileMachineStatus>(value,
                                            [](records::Reader& read, AddFileMachineStatus& r) { read("Result", r.Result); });
}

} // namespace cloud
