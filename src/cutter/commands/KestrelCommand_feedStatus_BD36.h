#pragma once
// Feed state query: whether a mat is loaded.
#include "cutter/commands/KestrelCommandVersionBase.h"

namespace cutter::detail {

class KestrelCommand_feedStatus_BD36 : public KestrelCommandVersionBase {
public:
    KestrelCommand_feedStatus_BD36();
    std::optional<KestrelCommandResponse> ParseResponse(const QByteArray& response) const override;
};

} // namespace cutter::detail
