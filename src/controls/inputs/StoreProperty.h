#pragma once
// The setter of a notifying property: stores and signals only on a real change
// (NaN counts as equal to NaN, so a NaN value does not signal forever).
#include <cmath>
#include <type_traits>

namespace controls {

template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

template <class Owner, class T>
bool StoreProperty(Owner* owner, T& field, const T& value, void (Owner::*changed)()) {
    if (SameValue(field, value))
        return false;
    field = value;
    emit (owner->*changed)();
    return true;
}

} // namespace controls
