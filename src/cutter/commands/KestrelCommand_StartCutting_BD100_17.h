#pragma once
#include "cutter/commands/KestrelCommandNoResponseBase.h"

namespace cutter::detail {

class KestrelCommand_StartCutting_BD100_17 : public KestrelCommandNoResponseBase {
public:
    KestrelCommand_StartCutting_BD100_17() : KestrelCommandNoResponseBase(QStringLiteral("BD:100,17;")) {}
};

} // namespace cutter::detail
