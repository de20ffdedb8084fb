#pragma once
// The tester switch that marks texts, so unlocalised strings stand out. It is
// re-read at most every two seconds, so a change applies without a restart.
#include <QString>

namespace core {
class IPreferences;
} // namespace core

namespace shell {

class LanguageEasterEgg {
public:
    static constexpr double UpdateFrequencyInSeconds = 2.0;

    static bool IsLanguageEasterEggEnabled(const core::IPreferences* preferences);
    static void UpdateState(const core::IPreferences* preferences);
    static double TickCountInSeconds();

    // "!! " + text + " z" + n x's + "z", n = max(1, length / 2 - 2).
    static QString MarkText(const QString& text);
};

} // namespace shell
