#include "resources/EmbeddedData.h"
#include "shell/config/DownloadQAService.h"
#include "shell/config/RemoteConfigEnabled.h"
#include "shell/config/RemoteConfigFallback.h"
#include "shell/config/RemoteConfigStatic.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "TestPaths.h"

using namespace shell;

namespace {

const QString kFixtures = testing_support::TestDataPath(QStringLiteral("/shell/remoteconfig"));

nlohmann::json ParseJson(const QString& text) {
    return nlohmann::json::parse(text.toStdString(), nullptr, false);
}

} // namespace

TEST(RemoteConfig, EmbeddedDataIsLinked) {
    EXPECT_TRUE(resources::HasEmbeddedData());
}

TEST(RemoteConfig, EmbeddedValuesByKeyAndType) {
    const RemoteConfigStatic config;
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"initial_event_count", "3"},   {"periodic_event_count", "1000"}, {"prompt_analytics", "false"},
        {"show_quickstart", "false"},   {"photo_designer_upload_folder", "Imagloom"},
        {"no_such_key", ""},            {"language_en", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config.GetString(QString::fromLatin1(c.key)), QString::fromUtf8(c.expected)) << c.key;
}

TEST(RemoteConfig, EveryKeyIsEmbeddedWithReadableContent) {
    const RemoteConfigStatic config;
    for (const char* key : {"forgot_password", "privacy_policy", "terms_and_conditions", "qr_access_url"}) {
        const QString address = config.GetString(QString::fromLatin1(key));
        EXPECT_TRUE(address.startsWith(QLatin1String("https://"))) << key;
        // Addresses point nowhere real until deployment sets them.
        EXPECT_TRUE(address.contains(QLatin1String(".invalid/"))) << key;
    }
    // The account service's password-reset page.
    EXPECT_EQ(QUrl(config.GetString(QStringLiteral("forgot_password"))).path(), "/forgotpassword");
    EXPECT_TRUE(config.GetString(QStringLiteral("license")).contains(QLatin1String("<html>")));
    const char* jsonKeys[] = {"language_default", "language_dev_default", "language_da", "language_de", "language_es",
                              "language_fi", "language_fr", "language_it", "language_nb", "language_nl", "language_ru",
                              "language_sv", "language_tr", "language_zh", "machines", "rb_hoops", "brandel_hoops",
                              "qr_code_regions", "crafting_material_settings", "crafting_pen_types"};
    for (const char* key : jsonKeys) {
        const auto json = ParseJson(config.GetString(QString::fromLatin1(key)));
        EXPECT_FALSE(json.is_discarded()) << key;
        EXPECT_FALSE(json.empty()) << key;
    }
}

TEST(RemoteConfig, CataloguesHaveTheirShippedSizes) {
    const RemoteConfigStatic config;
    struct Case {
        const char* key;
        std::size_t size;
    };
    for (const auto& c : {Case{"crafting_material_settings", 38}, Case{"crafting_pen_types", 5},
                          Case{"qr_code_regions", 16}, Case{"machines", 8}, Case{"rb_hoops", 30},
                          Case{"brandel_hoops", 16}}) {
        EXPECT_EQ(ParseJson(config.GetString(QString::fromLatin1(c.key))).size(), c.size) << c.key;
    }
}

TEST(RemoteConfig, MaterialRowsCarryTheirSettings) {
    const auto materials = ParseJson(RemoteConfigStatic().GetString(QStringLiteral("crafting_material_settings")));
    auto find = [&](const std::string& key) {
        for (const auto& m : materials)
            if (m["name-key"] == key)
                return m;
        return nlohmann::json();
    };
    const auto basic = find("custom-basic-blade");
    EXPECT_EQ(basic["name"], "Custom - Basic Blade");
    EXPECT_EQ(basic["family"], "Custom Setting");
    EXPECT_EQ(basic["cut-force"], 100);
    EXPECT_EQ(basic["cut-force-matless"], 160);
    EXPECT_EQ(basic["deboss-force"], 800);
    EXPECT_EQ(basic["default-speed"], 500);
    const auto aluminium = find("aluminum-2");
    EXPECT_EQ(aluminium["allow-cut"], "no");
    EXPECT_FALSE(aluminium.contains("blade-key"));
    EXPECT_FALSE(aluminium.contains("cut-force"));
    EXPECT_EQ(aluminium["engrave-force"], 200);
    EXPECT_EQ(aluminium["engrave-maxforce"], 1000);
    EXPECT_EQ(find("heat-transfer-vinyl")["cut-reverse"], "yes");
    EXPECT_EQ(materials.back()["name-key"], "leather-2");

    const auto pens = ParseJson(RemoteConfigStatic().GetString(QStringLiteral("crafting_pen_types")));
    EXPECT_EQ(pens[1]["name-key"], "marker-2.5");
    EXPECT_EQ(pens[1]["width-mm"], 1);
    EXPECT_EQ(pens[2]["width-mm"], 1.2);
}

TEST(RemoteConfig, LookupTakesOnlyKeyDotTypeNamesWithThePrefix) {
    const auto lookup = RemoteConfigFallback::BuildLookup(kFixtures);
    EXPECT_EQ(lookup.value(QStringLiteral("initial_event_count")), QStringLiteral("7"));
    EXPECT_FALSE(lookup.contains(QStringLiteral("extra")));
    EXPECT_FALSE(lookup.contains(QStringLiteral("extra.dotted")));
    // "Other.Prefix.ok_button.STRING" does not belong to the fallbacks.
    EXPECT_FALSE(lookup.contains(QStringLiteral("ok_button")));
    EXPECT_EQ(RemoteConfigFallback::GetResource(QStringLiteral("/no/such/file")), QString());
}

TEST(RemoteConfig, InitializeCompletesAtOnce) {
    RemoteConfigStatic config;
    auto task = config.InitializeAsync(true);
    EXPECT_TRUE(task.isReady());
}

TEST(RemoteConfig, EnabledSwitchReadsTrueInAnyCase) {
    const RemoteConfigStatic fixtures(kFixtures);
    const RemoteConfigStatic embedded;
    struct Case {
        const IRemoteConfig* config;
        const char* key;
        bool expected;
    };
    const Case cases[] = {
        {&embedded, "show_quickstart", false}, {&fixtures, "show_quickstart", true},
        {&fixtures, "prompt_analytics", false}, {&fixtures, "maybe_switch", false},
        {&fixtures, "missing_switch", false},   {nullptr, "show_quickstart", false},
    };
    for (const auto& c : cases) {
        RemoteConfigEnabled enabled;
        enabled.Key = QString::fromLatin1(c.key);
        EXPECT_EQ(enabled.ProvideValue(c.config), c.expected) << c.key;
    }
}

TEST(DownloadQA, MarkerCountsOnlyInDeveloperBuilds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath(QString::fromLatin1(DownloadQAService::Filename));
    EXPECT_FALSE(DownloadQAService::Evaluate(marker, true));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(DownloadQAService::Evaluate(marker, true));
    EXPECT_FALSE(DownloadQAService::Evaluate(marker, false));
}

TEST(DownloadQA, NoMarkerMeansNoTestPaths) {
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_TRUE(DownloadQAService::Path().endsWith(QLatin1String("/use-qa-download-zozevuvevero.txt")));
    QFile::remove(DownloadQAService::Path());
    EXPECT_FALSE(DownloadQAService::DownloadQA());
}
