#pragma once
// The passphrase of a cutter's own access point: the factory's eight digits
// unless the preferences hold another. A device setting, kept at sign-out.
#include "core/IPreferences.h"

namespace cutter::AccessPointPassphrase {

inline constexpr const char* Key = "WifiAccessPointPassphrase";
inline constexpr const char* Default = "90817253";

inline QString Read(const core::IPreferences* preferences) {
    return preferences ? preferences->Get(QString::fromLatin1(Key), Default) : QString::fromLatin1(Default);
}

} // namespace cutter::AccessPointPassphrase
