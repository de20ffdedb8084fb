#include "controls/converters/NumberConverters.h"

#include "controls/converters/VariantKinds.h"
#include "controls/inputs/NumberText.h"

namespace controls {
namespace {

constexpr double kMillimetresPerInch = 25.4;

} // namespace

QVariant DoubleToMetricConverter::Convert(const QVariant& value) const {
    const auto mm = VariantKinds::AsFloatingPoint(value);
    if (!mm) return value;
    return QString(NumberText::Format(*mm, 1) + QStringLiteral(" mm"));
}

QVariant DoubleToImperialConverter::Convert(const QVariant& value) const {
    const auto mm = VariantKinds::AsFloatingPoint(value);
    if (!mm) return value;
    return QString(NumberText::Format(*mm / kMillimetresPerInch, 3) + u'"');
}

QVariant PercentageToDoubleConverter::ConvertBack(const QVariant& value) const {
    const auto text = VariantKinds::As<QString>(value);
    if (!text) return value;
    if (const auto number = NumberText::Parse(*text)) return *number;
    if (const auto number = NumberText::Parse(text->chopped(std::min<qsizetype>(1, text->size())))) return *number;
    return value;
}

bool IntToBoolConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    const auto v = VariantKinds::As<int>(value);
    const auto p = VariantKinds::As<int>(parameter);
    return v && p && *v == *p;
}

bool EqualsConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    if (VariantKinds::IsAbsent(value) || VariantKinds::IsAbsent(parameter)) return false;
    if (value.metaType() == parameter.metaType()) return value == parameter;
    // QML holds one kind of number; integers and doubles meet by value.
    if (VariantKinds::IsNumber(value) && VariantKinds::IsNumber(parameter))
        return QVariant::compare(value, parameter) == QPartialOrdering::Equivalent;
    return false;
}

} // namespace controls
