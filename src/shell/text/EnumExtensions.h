#pragma once
// Display names of enumeration members: the member's name, unless the
// enumeration lists a friendly name for it. An enumeration with friendly names
// specialises FriendlyEnumNames (C++ has no attributes on members):
//   template <> struct shell::FriendlyEnumNames<Fruit> {
//       static constexpr std::pair<Fruit, const char*> table[] = {{Fruit::Kiwi, "Kiwi fruit"}};
//   };
// Member names come from Q_ENUM / Q_ENUM_NS.
#include <QMetaEnum>
#include <QString>

#include <utility>

namespace shell {

// Without a specialisation an enumeration has no friendly names.
template <class E>
struct FriendlyEnumNames {};

namespace EnumExtensions {

template <class E>
QString FriendlyName(E value) {
    if constexpr (requires { FriendlyEnumNames<E>::table; }) {
        for (const auto& [member, name] : FriendlyEnumNames<E>::table) {
            if (member == value && name)
                return QString::fromUtf8(name);
        }
    }
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    // A value that is no member shows as its number.
    return key ? QString::fromLatin1(key) : QString::number(static_cast<long long>(value));
}

} // namespace EnumExtensions

} // namespace shell
