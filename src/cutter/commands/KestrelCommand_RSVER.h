#pragma once
// Software version query.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter {

class KestrelCommand_RSVER : public detail::KestrelCommandVersionBase {
public:
    KestrelCommand_RSVER() : KestrelCommandVersionBase(QStringLiteral("RSVER;"), QStringLiteral("SVER=([^ ;]*)")) {}
};

} // namespace cutter
