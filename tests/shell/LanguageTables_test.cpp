#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/localisation/LanguageKeys.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace shell;

namespace {

const QLocale kTablesEnglish(QLocale::English, QLocale::UnitedStates);
const char* kTranslated[] = {"da", "de", "es", "fi", "fr", "it", "nb", "nl", "ru", "sv", "tr", "zh"};

std::shared_ptr<const I18n::Table> Table(const QString& key) {
    return I18n::ParseTable(RemoteConfigStatic().GetString(key));
}

QSet<QString> Placeholders(const QString& text) {
    QSet<QString> found;
    static const QRegularExpression item(QStringLiteral("\\{[^{}]*\\}"));
    for (auto it = item.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// The texts the code formats, with their argument counts.
struct PlaceholderKey {
    LanguageKeys key;
    int arguments;
};
const PlaceholderKey kFormatted[] = {
    {LanguageKeys::crafting_firmware_ug_applied_in_n_parts, 1},
    {LanguageKeys::crafting_firmware_ug_applying_update_part_n_of_m, 2},
    {LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_pen_left_side, 1},
    {LanguageKeys::crafting_machine_vault_page_search_text_results, 1},
    {LanguageKeys::crafting_larkspur_recv_failed_with_file, 1},
    {LanguageKeys::crafting_larkspur_recv_message_accept_file, 1},
    {LanguageKeys::crafting_new_connection_failed_send_wifi_data, 1},
    {LanguageKeys::crafting_new_connection_handover_not_the_chosen_machine, 2},
    {LanguageKeys::crafting_new_connection_Pavonis_machine_found_info, 1},
    {LanguageKeys::vault_file_service_modified_days_ago, 1},
    {LanguageKeys::web_page_cannot_open, 1},
    {LanguageKeys::crafting_recovered_work_does_not_open, 3},
    {LanguageKeys::home_recovered_work_own_card, 1},
    {LanguageKeys::crafting_recovered_work_details_unread, 1},
    {LanguageKeys::home_recovered_work_details_unread, 1},
    {LanguageKeys::startup_routine_failed, 1},
    {LanguageKeys::crafting_save_kyx_failed, 2},
    {LanguageKeys::crafting_save_kyx_write_protected, 1},
    {LanguageKeys::crafting_save_kyx_not_regular_file, 1},
    {LanguageKeys::crafting_save_kyx_folder_gone, 2},
    {LanguageKeys::crafting_lettering_font_missing, 1},
    {LanguageKeys::crafting_file_cannot_open_named, 2},
};

} // namespace

TEST(LanguageKeys, BothEndsAndNames) {
    EXPECT_EQ(static_cast<int>(LanguageKeys::IAM_signup_error_title), 0);
    EXPECT_EQ(static_cast<int>(LanguageKeys::welcome_qr_code_creator), 1273);
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_project_no_mat_for_machine), 1274);
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_error_cannot_download_fonts), 1275);
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_new_connection_handover_plain_semicolon), 1281);
    EXPECT_EQ(static_cast<int>(LanguageKeys::login_keyring_unavailable_message), 1284);
    EXPECT_EQ(static_cast<int>(LanguageKeys::web_page_cannot_open), 1285);
    EXPECT_EQ(static_cast<int>(LanguageKeys::home_recovered_work_own_card), 1287);
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_save_reason_file_gone), 1295);
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_lettering_font_missing), 1296);
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_file_cannot_open_named), 1297);
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_save_reason_not_regular_file), 1299);
    EXPECT_EQ(static_cast<int>(LanguageKeys::startup_routine_failed), 1303);
    EXPECT_EQ(LanguageKeysCount, 1304u);
    EXPECT_STREQ(LanguageKeyName(LanguageKeys::IAM_signup_error_title), "IAM_signup_error_title");
    EXPECT_STREQ(LanguageKeyName(LanguageKeys::welcome_qr_code_creator), "welcome_qr_code_creator");
    EXPECT_STREQ(LanguageKeyName(static_cast<LanguageKeys>(1304)), "");
    EXPECT_EQ(static_cast<int>(LanguageKeys::crafting_new_connection_label_scan_unavailable), 1282);
    for (std::size_t i = 0; i < LanguageKeysCount; ++i) {
        const auto key = static_cast<LanguageKeys>(i);
        EXPECT_EQ(ParseLanguageKey(LanguageKeyString(key)), key) << i;
    }
    EXPECT_FALSE(ParseLanguageKey(QStringLiteral("OK_BUTTON")).has_value());
}

TEST(LanguageTables, EnglishAndDevelopmentTablesSplitEveryKey) {
    const auto english = Table(QStringLiteral("language_default"));
    const auto development = Table(QStringLiteral("language_dev_default"));
    ASSERT_TRUE(english && development);
    EXPECT_EQ(english->size(), 1067);
    EXPECT_EQ(development->size(), 238);
    for (std::size_t i = 0; i < LanguageKeysCount; ++i) {
        const QString name = LanguageKeyString(static_cast<LanguageKeys>(i));
        EXPECT_NE(english->contains(name), development->contains(name)) << name.toStdString();
    }
    EXPECT_TRUE(english->contains(QStringLiteral("IAM.Error.Email.AlreadyInUse")));
    for (const auto* table : {english.get(), development.get()}) {
        for (auto it = table->cbegin(); it != table->cend(); ++it)
            EXPECT_TRUE(ParseLanguageKey(it.key()) || it.key() == QLatin1String("IAM.Error.Email.AlreadyInUse"))
                << it.key().toStdString();
    }
}

TEST(LanguageTables, EveryMemberResolvesToEnglishText) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    for (std::size_t i = 0; i < LanguageKeysCount; ++i) {
        const QString name = LanguageKeyString(static_cast<LanguageKeys>(i));
        const QString text = i18n.GetString(name, kTablesEnglish);
        EXPECT_FALSE(text.trimmed().isEmpty()) << name.toStdString();
    }
}

TEST(LanguageTables, QuotedTextsAreExact) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    struct Case {
        LanguageKeys key;
        const char* text;
    };
    const Case cases[] = {
        {LanguageKeys::ok_button, "OK"},
        {LanguageKeys::cancel_button, "Cancel"},
        {LanguageKeys::about_current_version, "Current Version"},
        {LanguageKeys::IAM_signup_error_title, "Sign Up Error"},
        {LanguageKeys::crafting_file_is_not_kyx, "File is not in the KYX file format"},
        {LanguageKeys::crafting_file_is_newer_kyx, "File is a newer version of KYX which cannot be loaded"},
        {LanguageKeys::welcome_qr_code_creator, "QR Code Creator"},
        {LanguageKeys::welcome_hello, "Hi "},
        {LanguageKeys::common_label_menu_group_item_save_as, "Save As..."},
        {LanguageKeys::common_label_menu_group_item_quarter_inch, "\u00bc inch"},
        {LanguageKeys::crafting_project_mat_24_inch_by_24_inch, "24\" x 24\""},
        {LanguageKeys::crafting_project_no_mat_for_machine, "No cutting mat fits this machine."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n.GetString(LanguageKeyString(c.key), kTablesEnglish), QString::fromUtf8(c.text)) << LanguageKeyName(c.key);
}

TEST(LanguageTables, EveryPlaceholderTextFormats) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    QSet<QString> formatted;
    for (const auto& p : kFormatted) {
        formatted.insert(LanguageKeyString(p.key));
        FormatArguments args;
        for (int i = 0; i < p.arguments; ++i)
            args.append(QStringLiteral("ARG%1").arg(i));
        const QString text = II18nExtensions::GetStringFormat(i18n, p.key, QString(), kTablesEnglish, args);
        EXPECT_FALSE(text.contains(QLatin1Char('{'))) << LanguageKeyName(p.key);
        for (int i = 0; i < p.arguments; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("ARG%1").arg(i))) << LanguageKeyName(p.key);
    }
    // No other text holds a brace: it would show raw or fail to format.
    for (const char* tableKey : {"language_default", "language_dev_default"}) {
        const auto table = Table(QString::fromLatin1(tableKey));
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            if (!formatted.contains(it.key())) {
                EXPECT_TRUE(Placeholders(it.value()).isEmpty()) << it.key().toStdString();
            }
        }
    }
}

TEST(LanguageTables, TranslationsKeepKeysAndPlaceholders) {
    const auto english = Table(QStringLiteral("language_default"));
    const auto development = Table(QStringLiteral("language_dev_default"));
    for (const char* code : kTranslated) {
        const auto table = Table(QStringLiteral("language_") + QString::fromLatin1(code));
        ASSERT_TRUE(table) << code;
        EXPECT_GE(table->size(), 150) << code;
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            const QString source = english->contains(it.key()) ? english->value(it.key()) : development->value(it.key());
            EXPECT_FALSE(source.isEmpty()) << code << " " << it.key().toStdString();
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << code << " " << it.key().toStdString();
            EXPECT_EQ(Placeholders(it.value()), Placeholders(source)) << code << " " << it.key().toStdString();
        }
    }
}

TEST(LanguageTables, SpanishAndFrenchTranslateTheWholeEnglishTable) {
    const auto english = Table(QStringLiteral("language_default"));
    for (const char* code : {"es", "fr"}) {
        const auto table = Table(QStringLiteral("language_") + QString::fromLatin1(code));
        ASSERT_TRUE(table) << code;
        int covered = 0;
        for (auto it = english->cbegin(); it != english->cend(); ++it)
            covered += table->contains(it.key()) ? 1 : 0;
        EXPECT_GE(covered, 1020) << code;
    }
}

TEST(LanguageTables, TranslatedTextsAreShownUnmarked) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    struct Case {
        QLocale culture;
        const char* text;
    };
    const Case cases[] = {
        {QLocale(QLocale::German), "Abbrechen"}, {QLocale(QLocale::Spanish), "Cancelar"},
        {QLocale(QLocale::French), "Annuler"},   {QLocale(QLocale::Italian), "Annulla"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n.GetString(QStringLiteral("cancel_button"), c.culture), QString::fromUtf8(c.text)) << c.text;
}
