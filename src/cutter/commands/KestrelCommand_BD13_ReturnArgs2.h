#pragma once
// Progress query: (amount processed, amount received) in bytes of plot text.
#include "cutter/commands/KestrelCommand.h"

namespace cutter::detail {

class KestrelCommand_BD13_ReturnArgs2 : public KestrelCommand {
public:
    QByteArray FormCommand(const QVariantList& = {}) const override { return QByteArrayLiteral(";BD:13;"); }
    bool HasResponse() const override { return true; }
    // An unparsable number (a lone "-", beyond 32 bits) gives nullopt.
    std::optional<KestrelCommandResponse> ParseResponse(const QByteArray& response) const override;
};

} // namespace cutter::detail
