#pragma once
// Typed access to the shell's preference keys, with their defaults.
#include <QString>

namespace shell {

class IPreferences;

class PreferencesExtensions {
public:
    static bool GetIsQAToggleVisible(const IPreferences& preferences);
    // Written on the UI thread: at once when already there, else posted to it.
    static void SetIsQAToggleVisible(IPreferences& preferences, bool visible);

    static int GetDPIforSVGOrDefault(const IPreferences& preferences);
    static void SetDPIforSVG(IPreferences& preferences, int dpi);

    static QString GetFinalMachineIP(const IPreferences& preferences);
    static void SetFinalMachineIP(IPreferences& preferences, const QString& address);

    static bool GetLanguageDevDefaultDisplay(const IPreferences& preferences);

    // Logout: clears everything except the QA toggle, the help popup flag, the
    // saved cutters and the unit choice.
    static void ClearMostKeys(IPreferences& preferences);
};

} // namespace shell
