#pragma once
// Machine status query: standby, busy, paused or blade error.
#include "cutter/commands/KestrelCommand.h"

namespace cutter::detail {

class KestrelCommand_BD10_ReturnArgs3 : public KestrelCommand {
public:
    QByteArray FormCommand(const QVariantList& = {}) const override { return QByteArrayLiteral(";BD:10;"); }
    bool HasResponse() const override { return true; }
    // An unparsable number (a lone "-", beyond 32 bits) gives nullopt.
    std::optional<KestrelCommandResponse> ParseResponse(const QByteArray& response) const override;
};

} // namespace cutter::detail
