#include "pages/settings/AppSettingsPageViewModel.h"

#include "core/IPreferences.h"
#include "shell/events/MessageCenter.h"
#include "shell/preferences/PreferencesKeys.h"

namespace pages {

namespace {

constexpr const char* PushNotificationsKey = "PushNotifications";
constexpr const char* SendAnonymousDataKey = "SendAnonymousData";

QString UnitsKey() { return QString::fromLatin1(shell::PreferencesKeys::Units); }

} // namespace

AppSettingsPageViewModel::AppSettingsPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                                   std::shared_ptr<core::IPreferences> preferences,
                                                   std::shared_ptr<shell::MessageCenter> messages, QObject* parent)
    : ViewModelBase(std::move(analytics), parent),
      m_preferences(std::move(preferences)),
      m_messages(std::move(messages)) {
    m_useUnits = new shell::Command([this](const QVariant& units) { OnUseMeasurementUnits(units.toString()); }, {}, this);
    m_togglePush = new shell::Command([this](const QVariant&) { SetPushNotifications(!PushNotifications()); }, {}, this);
    m_toggleAnonymous =
        new shell::Command([this](const QVariant&) { SetSendAnonymousData(!SendAnonymousData()); }, {}, this);
}

QString AppSettingsPageViewModel::MeasurementUnits() const { return m_preferences->Get(UnitsKey(), "mm"); }

void AppSettingsPageViewModel::SetMeasurementUnits(const QString& units) { m_preferences->Set(UnitsKey(), units); }

bool AppSettingsPageViewModel::StoredSwitch(const char* key) const {
    return m_preferences->Get(QString::fromLatin1(key), true);
}

void AppSettingsPageViewModel::StoreSwitch(const char* key, bool value) {
    m_preferences->Set(QString::fromLatin1(key), value);
    RaisePropertyChanged(key);
}

bool AppSettingsPageViewModel::PushNotifications() const { return StoredSwitch(PushNotificationsKey); }

void AppSettingsPageViewModel::SetPushNotifications(bool value) { StoreSwitch(PushNotificationsKey, value); }

bool AppSettingsPageViewModel::SendAnonymousData() const { return StoredSwitch(SendAnonymousDataKey); }

void AppSettingsPageViewModel::SetSendAnonymousData(bool value) { StoreSwitch(SendAnonymousDataKey, value); }

void AppSettingsPageViewModel::OnUseMeasurementUnits(const QString& units) {
    // Receivers read the unit being left while they handle the message.
    if (MeasurementUnits() != units && m_messages)
        m_messages->Send(MeasurementChangedMessage);
    SetMeasurementUnits(units);
    RaisePropertyChanged("UseMm");
    RaisePropertyChanged("UseInch");
}

} // namespace pages
