#include "editor/viewmodel/LengthMeasurementMm.h"

#include "core/IPreferences.h"
#include "shell/text/StringHelpers.h"

#include <QLocale>

#include <functional>
#include <stdexcept>
#include <string>

namespace editor {

namespace {

// The decimal's digits in the current locale: grouped thousands for the
// fixed form, none for the general form, as the number formats do.
QString LocaleText(const core::Decimal& value, bool grouped, int decimals) {
    const QLocale locale;
    std::string digits = value.toString();
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    if (decimals >= 0)
        fraction.resize(static_cast<std::size_t>(decimals), '0');
    QString text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0)
            text += locale.groupSeparator();
        text += QLatin1Char(whole[i]);
    }
    if (!fraction.empty())
        text += locale.decimalPoint() + QString::fromLatin1(fraction.c_str());
    const bool zero = value == core::Decimal(0);
    return negative && !zero ? locale.negativeSign() + text : text;
}

// "N<decimals>": fixed decimals, halves away from zero, grouped.
QString FixedText(const core::Decimal& value, int decimals) {
    return LocaleText(value.round(decimals, core::DecimalRounding::AwayFromZero), true, decimals);
}

const QString DoublePrime = QStringLiteral("\u2033");

} // namespace

LengthMeasurementMm::LengthMeasurementMm(const core::IPreferences* preferences) {
    if (preferences && preferences->ContainsKey(QStringLiteral("Units")))
        _isMmNotInches = preferences->Get(QStringLiteral("Units"), QString::fromLatin1(shell::Units::Millimeters)) ==
                         QLatin1String(shell::Units::Millimeters);
}

void LengthMeasurementMm::SetDmm(int value) { Mm = *core::Decimal::divide(core::Decimal(value), core::Decimal(10)); }

QString LengthMeasurementMm::ValueInMm() const {
    const QString number = MmDp == -1 ? LocaleText(Mm, false, -1) : FixedText(Mm, MmDp);
    return number + QStringLiteral(" mm");
}

QString LengthMeasurementMm::ValueInInches() const {
    switch (InchMode) {
    case EInchMode::inchFractionAfterMm: return ValueInMm() + QStringLiteral(" (") + InchFraction + DoublePrime + ")";
    case EInchMode::inch3dp:
        return FixedText(*core::Decimal::divide(Mm, *core::Decimal::parse("25.4")), 3) + DoublePrime;
    }
    throw std::invalid_argument("Unknown InchMode value - " + std::to_string(static_cast<int>(InchMode)));
}

QString LengthMeasurementMm::ToString() const { return _isMmNotInches ? ValueInMm() : ValueInInches(); }

std::size_t LengthMeasurementMm::GetHashCode() const { return std::hash<std::string>{}(Mm.toString()); }

} // namespace editor
