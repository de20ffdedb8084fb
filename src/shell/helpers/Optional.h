#pragma once
// A value that may be missing; a null pointer (of a pointer-like T) counts as missing too.
#include <optional>
#include <utility>

namespace shell {

template <class T>
class Optional {
public:
    Optional() = default;
    static Optional FromValue(T value) { return Optional(std::move(value)); }

    bool HasValue() const {
        if constexpr (requires(const T& v) { static_cast<bool>(v); v == nullptr; })
            return m_value.has_value() && !(*m_value == nullptr);
        else
            return m_value.has_value();
    }
    const T& Value() const { return *m_value; }

private:
    explicit Optional(T value) : m_value(std::move(value)) {}
    std::optional<T> m_value;
};

} // namespace shell
