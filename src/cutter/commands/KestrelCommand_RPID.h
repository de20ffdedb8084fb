#pragma once
// Product identifier query.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter {

class KestrelCommand_RPID : public detail::KestrelCommandVersionBase {
public:
    KestrelCommand_RPID() : KestrelCommandVersionBase(QStringLiteral("RPID;"), QStringLiteral("PID=([^ ;]*)")) {}
};

} // namespace cutter
