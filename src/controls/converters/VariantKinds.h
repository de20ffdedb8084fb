#pragma once
// Kind tests the converters share: a value converts only when it holds
// exactly the kind a rule names.
#include <QVariant>

#include <optional>

namespace controls::VariantKinds {

template <class T>
std::optional<T> As(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return value.value<T>();
}

// A double or a single-precision number, widened.
std::optional<double> AsFloatingPoint(const QVariant& value);
// Any arithmetic kind (integers and floating point, not enumerations or text).
bool IsNumber(const QVariant& value);
// Nothing, or a null pointer.
bool IsAbsent(const QVariant& value);

} // namespace controls::VariantKinds
