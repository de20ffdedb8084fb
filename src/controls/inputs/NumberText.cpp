#include "controls/inputs/NumberText.h"

#include <QLocale>

#include <cmath>

namespace controls::NumberText {

QString Format(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

std::optional<double> Parse(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace controls::NumberText
