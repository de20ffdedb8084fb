#pragma once
// The app settings page's view model: the measurement unit every length is
// shown in ("Units", "mm" or "inch"), and two stored switches no page shows.
// Every value lives in the preferences and is read again on each read. A new
// unit is announced with the message "MeasurementChanged" before it is
// stored, so a receiver still reads the unit being left.
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace core {
class IPreferences;
}
namespace shell {
class MessageCenter;
}

namespace pages {

class AppSettingsPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString MeasurementUnits READ MeasurementUnits WRITE SetMeasurementUnits NOTIFY MeasurementUnitsChanged)
    Q_PROPERTY(bool UseMm READ UseMm NOTIFY UseMmChanged)
    Q_PROPERTY(bool UseInch READ UseInch NOTIFY UseInchChanged)
    Q_PROPERTY(bool PushNotifications READ PushNotifications WRITE SetPushNotifications NOTIFY PushNotificationsChanged)
    Q_PROPERTY(bool SendAnonymousData READ SendAnonymousData WRITE SetSendAnonymousData NOTIFY SendAnonymousDataChanged)
    Q_PROPERTY(shell::Command* UseMeasurementUnitsCommand READ UseMeasurementUnitsCommand CONSTANT)
    Q_PROPERTY(shell::Command* TogglePushNotifications READ TogglePushNotifications CONSTANT)
    Q_PROPERTY(shell::Command* ToggleSendAnonymousData READ ToggleSendAnonymousData CONSTANT)
public:
    static inline const QString MeasurementChangedMessage = QStringLiteral("MeasurementChanged");

    AppSettingsPageViewModel(std::shared_ptr<shell::IAnalytics> analytics, std::shared_ptr<core::IPreferences> preferences,
                             std::shared_ptr<shell::MessageCenter> messages, QObject* parent = nullptr);

    QString ScreenName() const override { return QStringLiteral("app_settings"); }

    QString MeasurementUnits() const;
    // Stores silently: no notification, no message.
    void SetMeasurementUnits(const QString& units);
    bool UseMm() const { return MeasurementUnits() == QLatin1String("mm"); }
    bool UseInch() const { return MeasurementUnits() == QLatin1String("inch"); }
    bool PushNotifications() const;
    void SetPushNotifications(bool value);
    bool SendAnonymousData() const;
    void SetSendAnonymousData(bool value);

    shell::Command* UseMeasurementUnitsCommand() const { return m_useUnits; }
    shell::Command* TogglePushNotifications() const { return m_togglePush; }
    shell::Command* ToggleSendAnonymousData() const { return m_toggleAnonymous; }

    void OnUseMeasurementUnits(const QString& units);

signals:
    void MeasurementUnitsChanged();
    void UseMmChanged();
    void UseInchChanged();
    void PushNotificationsChanged();
    void SendAnonymousDataChanged();

private:
    bool StoredSwitch(const char* key) const;
    void StoreSwitch(const char* key, bool value);

    std::shared_ptr<core::IPreferences> m_preferences;
    std::shared_ptr<shell::MessageCenter> m_messages;
    shell::Command* m_useUnits = nullptr;
    shell::Command* m_togglePush = nullptr;
    shell::Command* m_toggleAnonymous = nullptr;
};

} // namespace pages
