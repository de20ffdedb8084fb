#pragma once
// The tester switch that marks texts, so unlocalised strings stand out. It is
// re-read at most every two seconds, so a change applies without a restart.
#include <QString>

namespace shell {

class IPreferences;

class LanguageEasterEgg {
public:
    static constexpr double UpdateFrequencyInSeconds = 2.0;

    static bool IsLanguageEasterEggEnabled(const IPreferences* preferences);
    static void UpdateState(const IPreferences* preferences);
    static double TickCountInSeconds();

    // "!! " + text + " z" + n x's + "z", n = max(1, length / 2 - 2).
    static QString MarkText(const QString& text);
};

} // namespace shell
