// Every text a user reads on the main road, looked up as an English user looks
// it up, against its literal English (tests/support/EnglishTexts.h).
#include "EnglishTexts.h"

#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <gtest/gtest.h>

TEST(EnglishTexts, EveryKeyShowsItsEnglishText) {
    const shell::RemoteConfigStatic config;
    const shell::I18n i18n(config, nullptr);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    for (const auto& row : testing_support::kEnglishTexts)
        EXPECT_EQ(i18n.GetString(QString::fromLatin1(row.key), english).toStdString(), row.text) << row.key;
}
