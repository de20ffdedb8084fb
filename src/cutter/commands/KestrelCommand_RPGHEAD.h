#pragma once
// Cutting-head query; the head code tells the machine's size.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter {

class KestrelCommand_RPGHEAD : public detail::KestrelCommandVersionBase {
public:
    KestrelCommand_RPGHEAD();
    std::optional<KestrelCommandResponseType> SpecialResponseHandler(const QStringList& groups) const override;
};

} // namespace cutter
