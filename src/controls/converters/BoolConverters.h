#pragma once
// Converters that give view states as booleans: negation and emptiness.
#include <QVariant>

namespace controls {

class IsNotConverter {
public:
    // A boolean negated; any other value unchanged.
    QVariant Convert(const QVariant& value) const;
};

class IsNotNullOrEmptyConverter {
public:
    // Nothing gives false; a text or a collection (list, map, item model)
    // gives whether it holds anything; any other value gives true.
    bool Convert(const QVariant& value) const;
    QVariant ConvertBack(const QVariant&) const { return {}; }
};

class IsNullOrEmptyConverter : public IsNotNullOrEmptyConverter {
public:
    bool Convert(const QVariant& value) const { return !IsNotNullOrEmptyConverter::Convert(value); }
};

} // namespace controls
