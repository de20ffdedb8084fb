#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/localisation/LanguageEasterEgg.h"
#include "shell/localisation/markup/I18S.h"
#include "shell/localisation/markup/I18n.h"
#include "shell/localisation/markup/I18n2.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include "TestPaths.h"

using namespace shell;

namespace {

const QString kFixtures = testing_support::TestDataPath(QStringLiteral("/shell/remoteconfig"));
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kPolish(QLocale::Polish, QLocale::Poland);

class I18nTest : public ::testing::Test {
protected:
    void SetUp() override { SetTesterSwitch(false); }
    void TearDown() override { SetTesterSwitch(false); }

    void SetTesterSwitch(bool on) {
        preferences.Set(QStringLiteral("language_dev_default_display"), on);
        LanguageEasterEgg::UpdateState(&preferences);
    }

    QTemporaryDir dir;
    SettingsPreferences preferences{dir.filePath(QStringLiteral("preferences.ini"))};
};

} // namespace

TEST_F(I18nTest, LookupFallsBackFromUserLanguageToEnglishToDevelopmentToKey) {
    const RemoteConfigStatic config(kFixtures);
    const I18n i18n(config, &preferences);
    struct Case {
        const char* name;
        QLocale culture;
        const char* expected;
    };
    const Case cases[] = {
        {"ok_button", kGerman, "Okay"},
        {"ok_button", kEnglish, "OK"},
        {"only_english", kGerman, "Only in English"},
        {"empty_in_german", kGerman, "Empty in German"},  // an empty text counts as missing
        {"only_dev", kGerman, "Only in development"},
        {"only_dev", kEnglish, "Only in development"},
        {"not_text", kEnglish, "not_text"},  // members that are not text are skipped
        {"no_such_key", kGerman, "no_such_key"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n.GetString(QString::fromLatin1(c.name), c.culture), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(I18nTest, TwoLetterCodes) {
    const RemoteConfigStatic config(kFixtures);
    const I18n i18n(config, nullptr);
    struct Case {
        QLocale culture;
        const char* code;
    };
    const Case cases[] = {
        {kGerman, "de"},
        {QLocale(QLocale::German, QLocale::Switzerland), "de"},
        {QLocale(QLocale::NorwegianBokmal, QLocale::Norway), "nb"},
        {QLocale(QLocale::Chinese, QLocale::China), "zh"},
        {QLocale(QLocale::Spanish, QLocale::UnitedStates), "es"},
        {QLocale::c(), "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n.GetTwoCharLanguageCode(c.culture), QString::fromLatin1(c.code)) << c.code;
    QLocale::setDefault(kGerman);
    EXPECT_EQ(i18n.GetTwoCharLanguageCode(), QStringLiteral("de"));
    EXPECT_EQ(i18n.GetString(QStringLiteral("ok_button")), QStringLiteral("Okay"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(I18nTest, LanguageWithoutTableGetsEnglish) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    EXPECT_EQ(i18n.GetString(QStringLiteral("ok_button"), kPolish), QStringLiteral("OK"));
    EXPECT_EQ(i18n.GetString(QStringLiteral("about_current_version"), kPolish), QStringLiteral("Current Version"));
}

TEST_F(I18nTest, BrokenTableFallsBackToEnglish) {
    const RemoteConfigStatic config(kFixtures);
    const I18n i18n(config, nullptr);
    const QLocale portuguese(QLocale::Portuguese, QLocale::Portugal);
    EXPECT_EQ(i18n.GetString(QStringLiteral("ok_button"), portuguese), QStringLiteral("OK"));
    EXPECT_EQ(I18n::ParseTable(QStringLiteral("[\"not\", \"an object\"]")), nullptr);
    EXPECT_EQ(I18n::ParseTable(QString()), nullptr);
}

TEST_F(I18nTest, TesterMarkerOnlyOnEnglishTexts) {
    const RemoteConfigStatic config(kFixtures);
    const I18n i18n(config, &preferences);
    struct Case {
        const char* name;
        QLocale culture;
        const char* off;
        const char* on;
    };
    const Case cases[] = {
        {"ok_button", kEnglish, "OK", "!! OK zxz"},
        {"cancel_button", kEnglish, "Cancel", "!! Cancel zxz"},
        {"only_english", kEnglish, "Only in English", "!! Only in English zxxxxxz"},
        {"ok_button", kGerman, "Okay", "Okay"},  // the user's own language stays unmarked
        {"only_english", kGerman, "Only in English", "!! Only in English zxxxxxz"},
        {"only_dev", kGerman, "Only in development", "!! Only in development zxxxxxxxz"},
        {"no_such_key", kEnglish, "no_such_key", "no_such_key"},
    };
    for (bool on : {false, true, false}) {
        SetTesterSwitch(on);
        for (const auto& c : cases) {
            EXPECT_EQ(i18n.GetString(QString::fromLatin1(c.name), c.culture), QString::fromUtf8(on ? c.on : c.off))
                << c.name << " on=" << on;
        }
    }
}

TEST_F(I18nTest, TesterSwitchIsReReadAfterTwoSeconds) {
    SetTesterSwitch(false);
    preferences.Set(QStringLiteral("language_dev_default_display"), true);
    EXPECT_FALSE(LanguageEasterEgg::IsLanguageEasterEggEnabled(&preferences));
    EXPECT_FALSE(LanguageEasterEgg::IsLanguageEasterEggEnabled(nullptr));
    QThread::msleep(2100);
    EXPECT_TRUE(LanguageEasterEgg::IsLanguageEasterEggEnabled(&preferences));
}

TEST_F(I18nTest, FormatChecksPlaceholdersAgainstArguments) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    const auto key = LanguageKeys::crafting_firmware_ug_applying_update_part_n_of_m;
    const QString raw = QStringLiteral("Applying update part {0} of {1}");
    const QString hint = QStringLiteral("Part {0} of {1}");
    struct Case {
        FormatArguments args;
        QString hint;
        QString expected;
    };
    const Case cases[] = {
        {{2, 5}, hint, QStringLiteral("Applying update part 2 of 5")},
        {{2, 5}, QString(), QStringLiteral("Applying update part 2 of 5")},
        {{2, 5, 7}, hint, QStringLiteral("!!! Part {0} of {1} !!!")},  // index 2 missing from the text and the hint
        {{2, 5, 7}, QStringLiteral("{0}/{1}/{2}"), QStringLiteral("!!! 2/5/7 !!!")},
        {{2, 5, 7}, QString(), raw},
        {{2}, hint, QStringLiteral("!!! Part {0} of {1} !!!")},  // {1} has no argument, in the hint too
        {{2}, QStringLiteral("part {0}"), QStringLiteral("!!! part 2 !!!")},
        {{2}, QString(), raw},
        {{}, QString(), raw},
    };
    for (const auto& c : cases)
        EXPECT_EQ(II18nExtensions::GetStringFormat(i18n, key, c.hint, kEnglish, c.args), c.expected) << c.hint.toStdString();
    EXPECT_EQ(II18nExtensions::GetStringFormat(i18n, LanguageKeys::vault_file_service_modified_days_ago, QString(), {12}),
              QStringLiteral("Modified 12 days ago"));
}

TEST_F(I18nTest, KeysByMemberAndByMarkup) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    EXPECT_EQ(II18nExtensions::GetString2(i18n, LanguageKeys::cancel_button, QStringLiteral("ignored"), kEnglish),
              QStringLiteral("Cancel"));
    EXPECT_EQ(II18nExtensions::GetString2(i18n, QStringLiteral("IAM.Error.Email.AlreadyInUse"), QString(), kEnglish),
              QStringLiteral("A Larkspur account already exists using this email. Please sign in or use Forgot Your Password."));
    QLocale::setDefault(kEnglish);
    markup::I18n byName;
    byName.Name = LanguageKeys::ok_button;
    markup::I18n2 byKey;
    byKey.Key = LanguageKeys::about_current_version;
    byKey.Hint = QStringLiteral("hint");
    markup::I18S byString;
    byString.Name = QStringLiteral("welcome_qr_code_creator");
    EXPECT_EQ(byName.ProvideValue(&i18n), QStringLiteral("OK"));
    EXPECT_EQ(byKey.ProvideValue(&i18n), QStringLiteral("Current Version"));
    EXPECT_EQ(byString.ProvideValue(&i18n), QStringLiteral("QR Code Creator"));
    EXPECT_EQ(byName.ProvideValue(nullptr), QStringLiteral("ok_button"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(I18nTest, LookupsFromManyThreadsAgree) {
    const RemoteConfigStatic config;
    const I18n i18n(config, &preferences);
    const QLocale cultures[] = {kEnglish, kGerman, kPolish, QLocale(QLocale::French), QLocale(QLocale::Spanish),
                                QLocale(QLocale::Italian), QLocale(QLocale::Turkish), QLocale(QLocale::Chinese)};
    std::vector<QString> expected;
    for (const auto& culture : cultures)
        expected.push_back(i18n.GetString(QStringLiteral("cancel_button"), culture));

    // A fresh service, so the tables are loaded while the threads race.
    const I18n racing(config, &preferences);
    std::atomic<int> mismatches{0};
    std::vector<QThread*> threads;
    for (int t = 0; t < 8; ++t) {
        threads.push_back(QThread::create([&, t] {
            for (int i = 0; i < 200; ++i) {
                const auto index = static_cast<std::size_t>((t + i) % 8);
                if (racing.GetString(QStringLiteral("cancel_button"), cultures[index]) != expected[index])
                    ++mismatches;
            }
        }));
        threads.back()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(mismatches.load(), 0);
}
