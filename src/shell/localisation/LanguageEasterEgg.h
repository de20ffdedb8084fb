#pragma once
// The tester switch that marks texts, so unlocalised strings stand out. It is
// re-read at most every two seconds, so a change applies without a restart.
#include <QString>

namespace core {
class IPreferences;
} // namespace core

namespace shell {

namespace LanguageEasterEgg {

inline constexpr double UpdateFrequencyInSeconds = 2.0;

bool IsLanguageEasterEggEnabled(const core::IPreferences* preferences);
void UpdateState(const core::IPreferences* preferences);
double TickCountInSeconds();

// "!! " + text + " z" + n x's + "z", n = max(1, length / 2 - 2).
QString MarkText(const QString& text);

} // namespace LanguageEasterEgg

} // namespace shell
