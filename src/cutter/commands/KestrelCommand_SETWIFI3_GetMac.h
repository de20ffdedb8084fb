#pragma once
// MAC address through the Wi-Fi module (lower-case digits only).
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter::detail {

class KestrelCommand_SETWIFI3_GetMac : public KestrelCommandVersionBase {
public:
    KestrelCommand_SETWIFI3_GetMac() : KestrelCommandVersionBase(QStringLiteral("SETWIFI=3;"), QStringLiteral("[; ]*MAC=([0-9a-f:]+);")) {}
};

} // namespace cutter::detail
