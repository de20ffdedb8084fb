#pragma once
// A command the cutter does not answer; its effect shows in later status queries.
#include "cutter/commands/KestrelCommand.h"

namespace cutter::detail {

class KestrelCommandNoResponseBase : public KestrelCommand {
public:
    QByteArray FormCommand(const QVariantList& = {}) const override { return AsciiToBytes(_cmd); }
    bool HasResponse() const override { return false; }
    std::optional<KestrelCommandResponse> ParseResponse(const QByteArray&) const override { return std::nullopt; }

protected:
    explicit KestrelCommandNoResponseBase(QString cmd) : _cmd(std::move(cmd)) {}

    QString _cmd;
};

} // namespace cutter::detail
