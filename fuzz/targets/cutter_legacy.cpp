// The older command layer: reply checks for every command, received counts,
// plot clean-up and the escaping of Wi-Fi credentials.
#include "FuzzTarget.h"

#include "cutter/legacy/NetworkUtilities.h"

using namespace cutter::NetworkUtilities;

STITCHWORK_FUZZ_TARGET(cutter_legacy) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(input.data()), qsizetype(input.size()));
    for (int command = 0; command <= int(KestrelCommandWithReply::UnloadMaterialImmediately); ++command)
        IsCommandReplyValid(text, KestrelCommandWithReply(command));
    FUZZ_CHECK(ReceivedCountOf(text) >= -1);
    CleanUpPltData(text);
    GetEscapedSSID(text);
    GetEscapedPassword(text);
}
