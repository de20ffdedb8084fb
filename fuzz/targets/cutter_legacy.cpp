// The older command layer: reply checks for every command, received counts,
// plot clean-up and the escaping of Wi-Fi credentials.
#include "FuzzTarget.h"

#include "cutter/legacy/NetworkUtilities.h"

using namespace cutter::NetworkUtilities;

STITCHWORK_FUZZ_TARGET(cutter_legacy) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(input.data()), qsizetype(input.size()));
    for (int command = 0; command <= int(KestrelCommandWithReply::UnloadMaterialImmediately); ++command)
        IsCommandReplyValid(text, KestrelCommandWithReply(command));
    // Any count outside 0..total is no answer: resending from it would repeat or skip plot.
    for (const int total : {0, 20, 1200}) {
        const int count = ReceivedCountOf(text, total);
        FUZZ_CHECK(count == -1 || (count >= 0 && count <= total));
    }
    CleanUpPltData(text);
    GetEscapedSSID(text);
    GetEscapedPassword(text);
}
