#pragma once
// Hardware version query.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter {

class KestrelCommand_RHVER : public detail::KestrelCommandVersionBase {
public:
    KestrelCommand_RHVER() : KestrelCommandVersionBase(QStringLiteral("RHVER;"), QStringLiteral("HVER=([^ ;,]*)")) {}
};

} // namespace cutter
