// The saved-machines list: what reads is written and reads back to the same text.
#include "FuzzTarget.h"

#include "cutter/machines/CraftingMachinesJson.h"

STITCHWORK_FUZZ_TARGET(machines) {
    const auto machines = cutter::CraftingMachinesJson::Read(
        QString::fromUtf8(reinterpret_cast<const char*>(input.data()), qsizetype(input.size())));
    if (!machines)
        return;
    const QString written = cutter::CraftingMachinesJson::Write(*machines);
    const auto again = cutter::CraftingMachinesJson::Read(written);
    FUZZ_CHECK(again);
    FUZZ_CHECK(cutter::CraftingMachinesJson::Write(*again) == written);
}
