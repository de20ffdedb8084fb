#pragma once
// The hub's records: the user's machines, a machine's status, the messages
// sent to machines and the file area's replies. Replies are read with names in
// any case; bodies are written with the application's JSON rules.
#include "cloud/hub/ColorBlock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace cloud {

struct AcceptedMachineMessage {
    static constexpr const char* GetSewable = "get-sewable";
    static constexpr const char* LoadEmbeddedDesign = "load-embedded-design";
    static constexpr const char* LoadEmbeddedHoopBackground = "load-embedded-hoop-background";

    QString Id;
    std::vector<QString> Parameters;

    static std::optional<AcceptedMachineMessage> FromJson(const nlohmann::json& value);
};

struct MachineStatus {
    QString ColorBlockId;
    bool ColorBlockListMonochrome = false;
    std::vector<ColorBlock> ColorBlocks;
    std::optional<qint64> ColorBlockStitchNumber;
    QString ColorBlockType;
    QString CurrentState;
    nlohmann::json DesignImagePng;
    QString DesignName;
    std::optional<qint64> DesignNumStitches;
    std::optional<qint64> DesignStitchNumber;
    std::optional<qint64> EstimatedTimeToNextStopInSeconds;
    QString MachineId;
    nlohmann::json MachineName;
    QString Mode;
    std::optional<qint64> Time;

    static constexpr const char* StitchoutMode = "embroidery-stitchout";
    bool IsRunning() const { return Mode == QLatin1String(StitchoutMode); }

    // Colour block, its type, the state and the mode, as exact texts.
    bool SameColorBlockAndMode(const MachineStatus* other) const;
    // SameColorBlockAndMode and the same block and design stitch numbers.
    bool Equals(const MachineStatus* other) const;

    static std::optional<MachineStatus> FromJson(const nlohmann::json& value);
};

// One machine as the hub lists it; only the name is meant to change in view.
class MachineDescription : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString clientId MEMBER clientId CONSTANT)
    Q_PROPERTY(QString online MEMBER online CONSTANT)
    Q_PROPERTY(QString productId MEMBER productId CONSTANT)

public:
    explicit MachineDescription(QObject* parent = nullptr) : QObject(parent) {}

    QString clientId;
    QString clientType;
    QString clientUser;
    QString fullKey;
    QString online;
    QString productId;
    QString timeLimit;
    QString timestamp;
    QString updated;
    QString updatedWithinTimeLimit;
    QString userId;
    std::vector<AcceptedMachineMessage> AcceptedMessages;
    // Filled when the reply carries it; callers may set it.
    std::optional<MachineStatus> Status;

    QString name() const { return m_name; }
    void setName(const QString& name);

    // None for a value that is no object or a member of the wrong kind.
    static std::shared_ptr<MachineDescription> FromJson(const nlohmann::json& value);

signals:
    void nameChanged();

private:
    QString m_name;
};

using MachineList = std::vector<std::shared_ptr<MachineDescription>>;

struct MachineMessageParameter {
    static constexpr const char* HoopId = "hoop-id";
    static constexpr const char* JpgDataInBase64 = "jpg-data-in-base64";

    QString Key;
    QString Value;
};

struct MachineMessage {
    static constexpr const char* LoadEmbeddedHoopBackground = "load-embedded-hoop-background";
    static constexpr const char* LoadEmbeddedDesign = "load-embedded-design";

    QString Id;
    QString SenderId;
    QString SenderName;
    std::vector<MachineMessageParameter> Parameters;

    QByteArray ToJson() const;
};

// ---- file area ----

struct FileAreaFolder {
    QString Name;
    QString Id;
    static std::optional<FileAreaFolder> FromJson(const nlohmann::json& value);
};

// The folders of a folder-list reply ("fileArea"/"content"/"folders"/"folder"),
// none when any step of that path is missing.
std::optional<std::vector<FileAreaFolder>> FileAreaFolders(const QByteArray& body);
// The folder of a new-folder reply, none when absent.
std::optional<FileAreaFolder> CreatedFolder(const QByteArray& body);

struct AddFileResult {
    QString ErrorMessage;
    qint64 MetaVersion = 0;
    qint64 OperationStatus = 0;
    qint64 SequenceNumber = 0;
    static std::optional<AddFileResult> FromJson(const nlohmann::json& value);
};

struct AddFileMachineStatus {
    std::optional<AddFileResult> Result;
    static std::optional<AddFileMachineStatus> FromJson(const nlohmann::json& value);
};

} // namespace cloud
