#pragma once
// Ejects the mat; any reply matching the pattern means it was ejected.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter::detail {

class KestrelCommand_ejectMat_BD36_N10000 : public KestrelCommandVersionBase {
public:
    KestrelCommand_ejectMat_BD36_N10000() : KestrelCommandVersionBase(QStringLiteral("BD:36,-10000,0,1;"), QStringLiteral("RCMD=36,([0-9,]*);")) {}
};

} // namespace cutter::detail
