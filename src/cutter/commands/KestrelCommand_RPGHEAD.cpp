#include "cutter/commands/KestrelCommand_RPGHEAD.h"

namespace cutter {

KestrelCommand_RPGHEAD::KestrelCommand_RPGHEAD()
    : KestrelCommandVersionBase(QStringLiteral("RPGHEAD;"), QStringLiteral("PGHEAD=([^ ;]*)")) {}

std::optional<KestrelCommandResponseType> KestrelCommand_RPGHEAD::SpecialResponseHandler(const QStringList& groups) const {
    const QString& code = groups.at(1);
    if (code == QLatin1String("PGDIYA"))
        return KestrelCommandResponseType::pghead_12inch_PGDIYA;
    if (code == QLatin1String("PGSFSLQB"))
        return KestrelCommandResponseType::pghead_24inch_PGSFSLQB;
    if (code == QLatin1String("PGKESTL"))
        return KestrelCommandResponseType::pghead_c16inch_PGKESTL;
    return std::nullopt;
}

} // namespace cutter
