#pragma once
// Converters over numbers: lengths as text in the current culture, a typed
// percentage back to its number, and equality tests.
#include <QVariant>

namespace controls {

class DoubleToMetricConverter {
public:
    // Millimetres (a double or a single) as "1,234.5 mm"; any other value unchanged.
    QVariant Convert(const QVariant& value) const;
};

class DoubleToImperialConverter {
public:
    // Millimetres (a double or a single) in inches as `1.000"`; any other value unchanged.
    QVariant Convert(const QVariant& value) const;
};

class PercentageToDoubleConverter {
public:
    QVariant Convert(const QVariant& value) const { return value; }
    // A text as its number, or else without its last character ("150%");
    // a text that parses neither way, and any other value, come back unchanged.
    QVariant ConvertBack(const QVariant& value) const;
};

class IntToBoolConverter {
public:
    // True when value and parameter are both 32-bit integers and equal.
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

class EqualsConverter {
public:
    // False when either is absent; else the value's own equality with the
    // parameter: same kinds compare as that kind, numbers as numbers, other
    // kinds never match.
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

} // namespace controls
