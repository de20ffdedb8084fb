#pragma once
#include "cutter/commands/KestrelCommandNoResponseBase.h"

namespace cutter::detail {

class KestrelCommand_CancelCutting_BD100_6 : public KestrelCommandNoResponseBase {
public:
    KestrelCommand_CancelCutting_BD100_6() : KestrelCommandNoResponseBase(QStringLiteral("BD:100,6;")) {}
};

} // namespace cutter::detail
