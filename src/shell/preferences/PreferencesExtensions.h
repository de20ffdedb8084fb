#pragma once
// Typed access to the shell's preference keys, with their defaults.
#include <QString>

#include <memory>

namespace core {
class IPreferences;
} // namespace core

namespace shell {

class PreferencesExtensions {
public:
    static bool GetIsQAToggleVisible(const core::IPreferences& preferences);
    // Written on the UI thread: at once when already there, else posted to it.
    static void SetIsQAToggleVisible(const std::shared_ptr<core::IPreferences>& preferences, bool visible);

    static int GetDPIforSVGOrDefault(const core::IPreferences& preferences);
    static void SetDPIforSVG(core::IPreferences& preferences, int dpi);

    static QString GetFinalMachineIP(const core::IPreferences& preferences);
    static void SetFinalMachineIP(core::IPreferences& preferences, const QString& address);

    static bool GetLanguageDevDefaultDisplay(const core::IPreferences& preferences);

    // Logout: clears everything except the QA toggle, the help popup flag, the
    // saved cutters, the unit choice and the Wi-Fi key-agreement tables.
    static void ClearMostKeys(core::IPreferences& preferences);
};

} // namespace shell
