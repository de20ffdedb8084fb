#include "shell/localisation/LanguageEasterEgg.h"

#include "shell/preferences/PreferencesExtensions.h"

#include <QMutex>
#include <chrono>
#include <optional>

namespace shell {
namespace {

struct State {
    bool enabled = false;
    double readAt = 0;
};

// Looked up from any thread, so the process-wide state is guarded.
QMutex stateMutex;
std::optional<State> state;

} // namespace

double LanguageEasterEgg::TickCountInSeconds() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(ms) / 1000.0;
}

void LanguageEasterEgg::UpdateState(const core::IPreferences* preferences) {
    const bool enabled = preferences && PreferencesExtensions::GetLanguageDevDefaultDisplay(*preferences);
    QMutexLocker lock(&stateMutex);
    state = State{enabled, TickCountInSeconds()};
}

bool LanguageEasterEgg::IsLanguageEasterEggEnabled(const core::IPreferences* preferences) {
    {
        QMutexLocker lock(&stateMutex);
        if (state && TickCountInSeconds() - state->readAt <= UpdateFrequencyInSeconds)
            return state->enabled;
    }
    UpdateState(preferences);
    QMutexLocker lock(&stateMutex);
    return state->enabled;
}

QString LanguageEasterEgg::MarkText(const QString& text) {
    const qsizetype n = std::max<qsizetype>(1, text.size() / 2 - 2);
    return QStringLiteral("!! ") + text + QStringLiteral(" z") + QString(n, QLatin1Char('x')) + QLatin1Char('z');
}

} // namespace shell
