#include "cutter/commands/KestrelCommand_GETMAC.h"

namespace cutter::detail {

KestrelCommand_GETMAC::KestrelCommand_GETMAC()
    : KestrelCommandVersionBase(QStringLiteral("GETMAC;"), QStringLiteral("[; ]*MAC=([0-9a-fA-F:]+);")) {}

std::optional<KestrelCommandResponse> KestrelCommand_GETMAC::ParseResponse(const QByteArray& response) const {
    auto parsed = KestrelCommandVersionBase::ParseResponse(response);
    if (parsed)
        parsed->StringArgs = QStringList{parsed->StringArgs->first().toLower()};
    return parsed;
}

} // namespace cutter::detail
