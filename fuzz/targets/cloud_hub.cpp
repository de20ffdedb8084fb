// The hub's replies: machines, machine status with colour blocks, the file area.
#include "FuzzTarget.h"

#include "cloud/hub/HubRecords.h"
#include "shell/json/JsonRules.h"

STITCHWORK_FUZZ_TARGET(cloud_hub) {
    const QByteArray body(reinterpret_cast<const char*>(input.data()), qsizetype(input.size()));
    cloud::FileAreaFolders(body);
    cloud::CreatedFolder(body);
    const auto value = shell::JsonRules::Parse(body);
    if (!value)
        return;
    cloud::MachineDescription::FromJson(*value);
    cloud::MachineStatus::FromJson(*value);
    cloud::AcceptedMachineMessage::FromJson(*value);
    cloud::AddFileMachineStatus::FromJson(*value);
    cloud::ColorBlock::FromJson(*value);
    if (value->is_array())
        for (const auto& item : *value)
            cloud::MachineDescription::FromJson(item);
}
