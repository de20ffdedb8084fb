#include "shell/preferences/PreferencesExtensions.h"

#include "core/IPreferences.h"
#include "shell/preferences/PreferencesKeys.h"

#include <QCoreApplication>
#include <QThread>
#include <utility>
#include <vector>

namespace shell {
namespace {

const QString kIsQAToggleVisible = QString::fromLatin1(PreferencesKeys::IsQAToggleVisible);

void RunOnUiThread(std::function<void()> action) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        action();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(action), Qt::QueuedConnection);
}

} // namespace

bool PreferencesExtensions::GetIsQAToggleVisible(const core::IPreferences& preferences) {
    return preferences.Get(kIsQAToggleVisible, QString()) == QLatin1String("1");
}

void PreferencesExtensions::SetIsQAToggleVisible(const std::shared_ptr<core::IPreferences>& preferences, bool visible) {
    // The posted write may run after the caller let go of the preferences.
    RunOnUiThread([preferences, visible] {
        preferences->Set(kIsQAToggleVisible, visible ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

MeasurementUnitsEnum PreferencesExtensions::GetMeasurementUnits(const core::IPreferences& preferences) {
    return preferences.Get(QString::fromLatin1(PreferencesKeys::Units), "mm") == QLatin1String("mm")
               ? MeasurementUnitsEnum::Metric
               : MeasurementUnitsEnum::Imperial;
}

int PreferencesExtensions::GetDPIforSVGOrDefault(const core::IPreferences& preferences) {
    return preferences.Get(QString::fromLatin1(PreferencesKeys::DPIforSVG), PreferencesKeys::DefaultDPIforSVG);
}

void PreferencesExtensions::SetDPIforSVG(core::IPreferences& preferences, int dpi) {
    preferences.Set(QString::fromLatin1(PreferencesKeys::DPIforSVG), dpi);
}

QString PreferencesExtensions::GetFinalMachineIP(const core::IPreferences& preferences) {
    return preferences.Get(QString::fromLatin1(PreferencesKeys::FinalMachineIPAddress),
                           QString::fromLatin1(PreferencesKeys::DefaultFinalMachineIPAddress));
}

void PreferencesExtensions::SetFinalMachineIP(core::IPreferences& preferences, const QString& address) {
    preferences.Set(QString::fromLatin1(PreferencesKeys::FinalMachineIPAddress), address);
}

bool PreferencesExtensions::GetLanguageDevDefaultDisplay(const core::IPreferences& preferences) {
    return preferences.Get(QString::fromLatin1(PreferencesKeys::LanguageDevDefaultDisplay), false);
}

void PreferencesExtensions::ClearMostKeys(core::IPreferences& preferences) {
    const bool qaToggleVisible = GetIsQAToggleVisible(preferences);
    const QString helpShownKey = QString::fromLatin1(PreferencesKeys::HelpInfoPopupShown);
    const bool helpInfoPopupShown = preferences.Get(helpShownKey, false);

    // The saved cutters live only here while the in-memory list survives a
    // logout; clearing them would let the next write bring back a half list.
    // The units answer and the versions of the packages still installed keep
    // the next sign-in from asking the first-run questions again.
    // The Wi-Fi key-agreement tables and the access-point passphrase are device settings, not user data:
    // without them the encrypted hand-over would fall back to the built-in ones.
    static const char* const kept[] = {PreferencesKeys::CraftingMachines, PreferencesKeys::Units,
                                       PreferencesKeys::DefaultDefined, PreferencesKeys::CraftingFontVersion,
                                       PreferencesKeys::CraftingSamplesShapesVersion,
                                       PreferencesKeys::WifiKeyAgreementModuli,
                                       PreferencesKeys::WifiKeyAgreementBases,
                                       PreferencesKeys::WifiAccessPointPassphrase};
    std::vector<std::pair<QString, QString>> keptValues;
    for (const char* key : kept) {
        const QString name = QString::fromLatin1(key);
        if (preferences.ContainsKey(name))
            keptValues.emplace_back(name, preferences.Get(name, QString()));
    }

    preferences.Clear();

    // Written directly: the caller may be off the UI thread and the values must
    // be back before this returns.
    preferences.Set(kIsQAToggleVisible, qaToggleVisible ? QStringLiteral("1") : QStringLiteral("0"));
    preferences.Set(helpShownKey, helpInfoPopupShown);
    for (const auto& [name, value] : keptValues)
        preferences.Set(name, value);
}

} // namespace shell
