#pragma once
// MAC address query; the address is given in lower case.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter::detail {

class KestrelCommand_GETMAC : public KestrelCommandVersionBase {
public:
    KestrelCommand_GETMAC();
    std::optional<KestrelCommandResponse> ParseResponse(const QByteArray& response) const override;
};

} // namespace cutter::detail
