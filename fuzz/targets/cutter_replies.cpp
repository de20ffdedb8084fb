// The cutter's replies as every command of a send session reads them, and the
// plot text the session filters before sending.
#include "FuzzTarget.h"

#include "cutter/commands/KestrelCommand_BD10_ReturnArgs3.h"
#include "cutter/commands/KestrelCommand_BD13_ReturnArgs2.h"
#include "cutter/commands/KestrelCommand_CancelCutting_BD100_6.h"
#include "cutter/commands/KestrelCommand_GETMAC.h"
#include "cutter/commands/KestrelCommand_PauseResumeCutting_BD100_7.h"
#include "cutter/commands/KestrelCommand_RHVER.h"
#include "cutter/commands/KestrelCommand_RPGHEAD.h"
#include "cutter/commands/KestrelCommand_RPID.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/commands/KestrelCommand_SETWIFI3_GetMac.h"
#include "cutter/commands/KestrelCommand_SETWIFI3_GetWifiFirmwareVersion.h"
#include "cutter/commands/KestrelCommand_StartCutting_BD100_17.h"
#include "cutter/commands/KestrelCommand_ejectMat_BD36_N10000.h"
#include "cutter/commands/KestrelCommand_feedStatus_BD36.h"
#include "cutter/commands/ReplyMatch.h"
#include "cutter/session/CutAndMonitorManager.h"

#include <memory>

using namespace cutter;
using namespace cutter::detail;

STITCHWORK_FUZZ_TARGET(cutter_replies) {
    static const std::vector<std::shared_ptr<const KestrelCommand>> commands = {
        std::make_shared<KestrelCommand_BD10_ReturnArgs3>(),
        std::make_shared<KestrelCommand_BD13_ReturnArgs2>(),
        std::make_shared<KestrelCommand_CancelCutting_BD100_6>(),
        std::make_shared<KestrelCommand_GETMAC>(),
        std::make_shared<KestrelCommand_PauseResumeCutting_BD100_7>(),
        std::make_shared<KestrelCommand_RHVER>(),
        std::make_shared<KestrelCommand_RPGHEAD>(),
        std::make_shared<KestrelCommand_RPID>(),
        std::make_shared<KestrelCommand_RSVER>(),
        std::make_shared<KestrelCommand_SETWIFI3_GetMac>(),
        std::make_shared<KestrelCommand_SETWIFI3_GetWifiFirmwareVersion>(),
        std::make_shared<KestrelCommand_StartCutting_BD100_17>(),
        std::make_shared<KestrelCommand_ejectMat_BD36_N10000>(),
        std::make_shared<KestrelCommand_feedStatus_BD36>(),
    };
    const QByteArray reply(reinterpret_cast<const char*>(input.data()), qsizetype(input.size()));
    for (const auto& command : commands)
        if (command->HasResponse())
            command->ParseResponse(reply);
    parseInt32(QString::fromLatin1(reply));
    const auto [filtered, count] = CutAndMonitorManager::FilterPltForKestrel(QString::fromUtf8(reply));
    FUZZ_CHECK(count >= 0);
}
