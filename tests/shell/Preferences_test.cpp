#include "shell/preferences/PreferencesExtensions.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace shell;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("preferences.ini")); }
};

} // namespace

TEST_F(PreferencesTest, DefaultsOfTheShellKeys) {
    SettingsPreferences preferences(path());
    EXPECT_FALSE(PreferencesExtensions::GetIsQAToggleVisible(preferences));
    EXPECT_EQ(PreferencesExtensions::GetDPIforSVGOrDefault(preferences), 96);
    EXPECT_EQ(PreferencesExtensions::GetFinalMachineIP(preferences), QStringLiteral("192.168.16.254"));
    EXPECT_FALSE(PreferencesExtensions::GetLanguageDevDefaultDisplay(preferences));
    EXPECT_FALSE(preferences.Get(QStringLiteral("HelpInfoPopupShown"), false));
    EXPECT_FALSE(preferences.ContainsKey(QStringLiteral("CraftingMachines")));
}

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    {
        auto preferences = std::make_shared<SettingsPreferences>(path());
        PreferencesExtensions::SetDPIforSVG(*preferences, 300);
        PreferencesExtensions::SetFinalMachineIP(*preferences, QStringLiteral("127.0.0.1"));
        PreferencesExtensions::SetIsQAToggleVisible(preferences, true);
        preferences->Set(QStringLiteral("ratio"), 0.25);
        preferences->Set(QStringLiteral("language_dev_default_display"), true);
    }
    SettingsPreferences reopened(path());
    EXPECT_EQ(PreferencesExtensions::GetDPIforSVGOrDefault(reopened), 300);
    EXPECT_EQ(PreferencesExtensions::GetFinalMachineIP(reopened), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(reopened.Get(QStringLiteral("IsQAToggleVisible"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(PreferencesExtensions::GetIsQAToggleVisible(reopened));
    EXPECT_EQ(reopened.Get(QStringLiteral("ratio"), 0.0), 0.25);
    EXPECT_TRUE(PreferencesExtensions::GetLanguageDevDefaultDisplay(reopened));
}

TEST_F(PreferencesTest, TheSameValueAgainWritesNothingAndAChangeIsWritten) {
    SettingsPreferences preferences(path());
    preferences.Set(QStringLiteral("Units"), QStringLiteral("mm"));
    ASSERT_TRUE(QFile::remove(path()));
    preferences.Set(QStringLiteral("Units"), QStringLiteral("mm"));
    EXPECT_FALSE(QFile::exists(path())) << "nothing changed, nothing written";
    preferences.Set(QStringLiteral("Units"), QStringLiteral("inch"));
    EXPECT_EQ(SettingsPreferences(path()).Get(QStringLiteral("Units"), QString()), QStringLiteral("inch"));
}

TEST_F(PreferencesTest, WritesOfAGroupReachTheDiskTogetherWhenTheOutermostEnds) {
    SettingsPreferences preferences(path());
    // The file itself: settings objects of one process share what they hold.
    const auto onDisk = [this](const char* key) {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(QByteArray(key) + '='))
                return QString::fromUtf8(line.mid(qstrlen(key) + 1)).trimmed();
        return QString();
    };
    {
        const core::GroupedWrites outer(&preferences);
        preferences.Set(QStringLiteral("HorizontalRepeats"), 1);
        {
            const core::GroupedWrites inner(&preferences);
            preferences.Set(QStringLiteral("VerticalRepeats"), 2);
        }
        EXPECT_EQ(preferences.Get(QStringLiteral("VerticalRepeats"), 0), 2) << "read back at once";
        EXPECT_EQ(onDisk("HorizontalRepeats"), QString()) << "the group is still open";
        EXPECT_EQ(onDisk("VerticalRepeats"), QString());
    }
    EXPECT_EQ(onDisk("HorizontalRepeats"), QStringLiteral("1"));
    EXPECT_EQ(onDisk("VerticalRepeats"), QStringLiteral("2"));
    // Outside a group each write is on disk when it returns; an unmatched end changes nothing.
    preferences.EndWrites();
    preferences.Set(QStringLiteral("GroupOn"), true);
    EXPECT_EQ(onDisk("GroupOn"), QStringLiteral("true"));
}

TEST_F(PreferencesTest, UnreadableValuesGiveTheDefault) {
    SettingsPreferences preferences(path());
    preferences.Set(QStringLiteral("DPIforSVG"), "lots");
    preferences.Set(QStringLiteral("flag"), "maybe");
    EXPECT_EQ(PreferencesExtensions::GetDPIforSVGOrDefault(preferences), 96);
    EXPECT_TRUE(preferences.Get(QStringLiteral("flag"), true));
    preferences.Set(QStringLiteral("IsQAToggleVisible"), "true");
    // Only "1" means visible.
    EXPECT_FALSE(PreferencesExtensions::GetIsQAToggleVisible(preferences));
}

TEST_F(PreferencesTest, ClearMostKeysKeepsToggleHelpFlagAndDeviceData) {
    struct Case {
        bool qaVisible;
        bool helpShown;
        bool withDeviceData;
    };
    // Kept over a logout when present: the saved cutters, the units and
    // whether they were chosen, the installed packages' versions, the
    // Wi-Fi key-agreement tables and the cutter access point's passphrase.
    const std::pair<QString, QString> deviceData[] = {
        {QStringLiteral("CraftingMachines"), QStringLiteral("[{\"name\":\"Pavonis\"}]")},
        {QStringLiteral("Units"), QStringLiteral("inch")},
        {QStringLiteral("DefaultDefined"), QStringLiteral("true")},
        {QStringLiteral("crafting-font-version"), QStringLiteral("4")},
        {QStringLiteral("crafting-samples-shapes-version"), QStringLiteral("7")},
        {QStringLiteral("WifiKeyAgreementModuli"), QStringLiteral("3,5,7")},
        {QStringLiteral("WifiKeyAgreementBases"), QStringLiteral("2,2,2")},
        {QStringLiteral("WifiAccessPointPassphrase"), QStringLiteral("12345678")},
    };
    for (const auto& c : {Case{true, true, true}, Case{false, false, false}}) {
        auto preferences = std::make_shared<SettingsPreferences>(path());
        preferences->Clear();
        PreferencesExtensions::SetIsQAToggleVisible(preferences, c.qaVisible);
        preferences->Set(QStringLiteral("HelpInfoPopupShown"), c.helpShown);
        if (c.withDeviceData)
            for (const auto& [key, value] : deviceData)
                preferences->Set(key, value);
        preferences->Set(QStringLiteral("FinalMachineIPAddress"), "127.0.0.2");
        preferences->Set(QStringLiteral("DPIforSVG"), 72);
        preferences->Set(QStringLiteral("ShowIntro"), false);

        PreferencesExtensions::ClearMostKeys(*preferences);

        QStringList expected = {QStringLiteral("HelpInfoPopupShown"), QStringLiteral("IsQAToggleVisible")};
        if (c.withDeviceData)
            for (const auto& [key, value] : deviceData) {
                expected << key;
                EXPECT_EQ(preferences->Get(key, QString()), value) << key.toStdString();
            }
        QStringList keys = preferences->Keys();
        keys.sort();
        expected.sort();
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(preferences->Get(QStringLiteral("IsQAToggleVisible"), QString()),
                  c.qaVisible ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(preferences->Get(QStringLiteral("HelpInfoPopupShown"), !c.helpShown), c.helpShown);
        // The file itself holds the result, not just this instance.
        SettingsPreferences reopened(path());
        EXPECT_EQ(reopened.Keys().size(), expected.size());
    }
}

TEST_F(PreferencesTest, QAToggleWrittenOffTheUiThreadLandsOnItAfterTheCallerLetGo) {
    auto preferences = std::make_shared<SettingsPreferences>(path());
    QThread* writer = QThread::create([&preferences] { PreferencesExtensions::SetIsQAToggleVisible(preferences, true); });
    writer->start();
    writer->wait();
    delete writer;
    // Posted to the UI thread: not there until its events run.
    EXPECT_FALSE(preferences->ContainsKey(QStringLiteral("IsQAToggleVisible")));
    const std::weak_ptr<SettingsPreferences> watch = preferences;
    preferences.reset();
    EXPECT_FALSE(watch.expired());
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.expired());
    SettingsPreferences reopened(path());
    EXPECT_TRUE(PreferencesExtensions::GetIsQAToggleVisible(reopened));
}
