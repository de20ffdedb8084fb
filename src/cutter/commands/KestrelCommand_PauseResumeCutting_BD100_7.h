#pragma once
#include "cutter/commands/KestrelCommandNoResponseBase.h"

namespace cutter::detail {

class KestrelCommand_PauseResumeCutting_BD100_7 : public KestrelCommandNoResponseBase {
public:
    KestrelCommand_PauseResumeCutting_BD100_7() : KestrelCommandNoResponseBase(QStringLiteral("BD:100,7;")) {}
};

} // namespace cutter::detail
