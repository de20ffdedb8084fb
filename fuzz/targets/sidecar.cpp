// The project store's sidecars: what reads writes text that reads back to the
// same record, in zones with and without seconds in their past offsets.
#include "FuzzTarget.h"

#include "cloud/store/ProjectInformation.h"

STITCHWORK_FUZZ_TARGET(sidecar) {
    static const QTimeZone zones[] = {QTimeZone("Europe/Berlin"), QTimeZone("Africa/Monrovia"),
                                      QTimeZone("Asia/Kolkata"), QTimeZone::utc()};
    const QByteArray text(reinterpret_cast<const char*>(input.data()), qsizetype(input.size()));
    for (const QTimeZone& zone : zones) {
        const auto record = cloud::ProjectInformation::FromJson(text, zone);
        if (!record)
            return;
        const QByteArray written = record->ToJson();
        const auto again = cloud::ProjectInformation::FromJson(written, zone);
        FUZZ_CHECK(again);
        FUZZ_CHECK(again->ToJson() == written);
    }
}
