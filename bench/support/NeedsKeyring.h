#pragma once
// Included by a benchmark that reads the desktop keyring: the shared main then
// runs the program again inside scripts/with-keyring (a throwaway keyring on a
// private session bus, as the tests have) unless it already runs inside one.
namespace benchsupport {

bool& KeyringNeeded();
inline const bool kKeyringNeeded = (KeyringNeeded() = true);

} // namespace benchsupport
