#include "shell/text/StringHelpers.h"

#include <QLocale>

namespace shell {

namespace {

// The inch held in single precision, as the lengths were always converted.
constexpr double kMmPerInch = static_cast<double>(25.4f);

bool IsInvalidFileNameChar(QChar c) {
    return c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c);
}

} // namespace

QString StringHelpers::FormatNumberAsMmOrInch(double mm, MmOrInchPrecision precision, bool inMillimetres,
                                              bool skipUnits) {
    const bool high = precision == MmOrInchPrecision::high;
    const QLocale locale; // the current culture, group separators included
    if (inMillimetres) {
        const QString text = locale.toString(mm, 'f', high ? 1 : 0);
        return skipUnits ? text : text + QStringLiteral(" mm");
    }
    const QString text = locale.toString(mm / kMmPerInch, 'f', high ? 3 : 2);
    return skipUnits ? text : text + QChar(0x2033);
}

QString StringHelpers::RemoveInvalidFileNameChars(const QString& fileName) {
    QString clean;
    clean.reserve(fileName.size());
    for (const QChar c : fileName) {
        if (!IsInvalidFileNameChar(c))
            clean.append(c);
    }
    return clean;
}

} // namespace shell
