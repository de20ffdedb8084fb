#pragma once
// Firmware version of the Wi-Fi module.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter::detail {

class KestrelCommand_SETWIFI3_GetWifiFirmwareVersion : public KestrelCommandVersionBase {
public:
    KestrelCommand_SETWIFI3_GetWifiFirmwareVersion() : KestrelCommandVersionBase(QStringLiteral("SETWIFI=3;"), QStringLiteral("[; ]*WIFIVER=([0-9.]+);")) {}
};

} // namespace cutter::detail
