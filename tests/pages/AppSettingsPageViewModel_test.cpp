// The app settings view model over a real preferences file and the real
// message centre: the order of "MeasurementChanged", the stored unit and the
// raised changes for each stored unit and choice, and the two stored switches.
#include "pages/settings/AppSettingsPageViewModel.h"
#include "shell/events/MessageCenter.h"
#include "shell/platform/Analytics.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

using pages::AppSettingsPageViewModel;

struct UnitsSetup {
    UnitsSetup() {
        preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        vm = std::make_unique<AppSettingsPageViewModel>(std::make_shared<shell::Analytics>(), preferences, messages);
        QObject::connect(vm.get(), &shell::BindableBase::propertyRaised, [this](const QString& name) { raised << name; });
        // A receiver that reads the unit while it handles the message, as the editor does.
        messages->Subscribe(&receiver, AppSettingsPageViewModel::MeasurementChangedMessage, [this](const QVariant&) {
            unitsSeenByReceiver << preferences->Get(QStringLiteral("Units"), "mm");
        });
    }
    QString StoredUnits() const { return preferences->Get(QStringLiteral("Units"), "(absent)"); }

    QTemporaryDir dir;
    std::shared_ptr<shell::SettingsPreferences> preferences;
    std::shared_ptr<shell::MessageCenter> messages = std::make_shared<shell::MessageCenter>();
    QObject receiver;
    std::unique_ptr<AppSettingsPageViewModel> vm;
    QStringList raised;
    QStringList unitsSeenByReceiver;
};

TEST(AppSettingsPageViewModel, AChosenUnitIsAnnouncedBeforeItIsStoredOnlyWhenItChanges) {
    struct Case {
        std::optional<QString> stored;
        QString choice;
        bool mmBefore, inchBefore;
        // What the receiver read while handling the message; empty: no message.
        QStringList seen;
    };
    const Case cases[] = {
        {"mm", "inch", true, false, {"mm"}},
        {"mm", "mm", true, false, {}},
        {"inch", "mm", false, true, {"inch"}},
        {"inch", "inch", false, true, {}},
        {std::nullopt, "inch", true, false, {"mm"}},
        {std::nullopt, "mm", true, false, {}},
        {"MM", "mm", false, false, {"MM"}}, // letter case counts: neither is chosen
        {"MM", "inch", false, false, {"MM"}},
    };
    for (const Case& c : cases) {
        UnitsSetup s;
        if (c.stored)
            s.preferences->Set(QStringLiteral("Units"), *c.stored);
        const std::string label = c.stored.value_or("(absent)").toStdString() + " -> " + c.choice.toStdString();
        EXPECT_EQ(s.vm->UseMm(), c.mmBefore) << label;
        EXPECT_EQ(s.vm->UseInch(), c.inchBefore) << label;

        s.vm->UseMeasurementUnitsCommand()->execute(c.choice);
        EXPECT_EQ(s.unitsSeenByReceiver, c.seen) << label;
        EXPECT_EQ(s.StoredUnits(), c.choice) << label;
        EXPECT_EQ(s.raised, (QStringList{"UseMm", "UseInch"})) << label;
        EXPECT_EQ(s.vm->UseMm(), c.choice == "mm") << label;
        EXPECT_EQ(s.vm->UseInch(), c.choice == "inch") << label;
    }
}

TEST(AppSettingsPageViewModel, AnEmptyStoreReadsDefaultsAndTheUnitSetterIsSilent) {
    UnitsSetup s;
    EXPECT_EQ(s.vm->MeasurementUnits(), "mm");
    EXPECT_TRUE(s.vm->UseMm());
    EXPECT_FALSE(s.vm->UseInch());
    EXPECT_TRUE(s.vm->PushNotifications());
    EXPECT_TRUE(s.vm->SendAnonymousData());
    EXPECT_EQ(s.vm->ScreenName(), "app_settings");

    s.vm->SetMeasurementUnits(QStringLiteral("inch"));
    EXPECT_TRUE(s.raised.isEmpty());
    EXPECT_TRUE(s.unitsSeenByReceiver.isEmpty());
    EXPECT_TRUE(s.vm->UseInch());
}

TEST(AppSettingsPageViewModel, EachSwitchToggledTwiceIsBackAndRaisedTwice) {
    struct Case {
        const char* key;
        shell::Command* (AppSettingsPageViewModel::*toggle)() const;
        bool (AppSettingsPageViewModel::*read)() const;
    };
    const Case cases[] = {
        {"PushNotifications", &AppSettingsPageViewModel::TogglePushNotifications,
         &AppSettingsPageViewModel::PushNotifications},
        {"SendAnonymousData", &AppSettingsPageViewModel::ToggleSendAnonymousData,
         &AppSettingsPageViewModel::SendAnonymousData},
    };
    for (const Case& c : cases) {
        UnitsSetup s;
        AppSettingsPageViewModel& vm = *s.vm;
        (vm.*c.toggle)()->execute();
        EXPECT_FALSE((vm.*c.read)()) << c.key;
        EXPECT_FALSE(s.preferences->Get(QString::fromLatin1(c.key), true)) << c.key;
        (vm.*c.toggle)()->execute();
        EXPECT_TRUE((vm.*c.read)()) << c.key;
        EXPECT_TRUE(s.preferences->Get(QString::fromLatin1(c.key), false)) << c.key;
        EXPECT_EQ(s.raised, (QStringList{c.key, c.key})) << c.key;
        EXPECT_TRUE(s.unitsSeenByReceiver.isEmpty()) << c.key;
    }
}

} // namespace
