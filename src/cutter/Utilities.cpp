#include "cutter/Utilities.h"

#include "cutter/commands/ReplyMatch.h"

#include <QStringList>

namespace cutter {

bool Utilities::ValidateIPv4(const QString& ipString) {
    if (ipString.trimmed().isEmpty())
        return false;
    const QStringList parts = ipString.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        const auto value = detail::parseInt32(part);
        if (!value || *value < 0 || *value > 255 || part.startsWith(QLatin1Char('-')))
            return false;
    }
    return true;
}

} // namespace cutter
