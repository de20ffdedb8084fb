#include "pages/newconnection/HandOverText.h"

#include "shell/localisation/II18nExtensions.h"

namespace pages {

QString HandOverFailureText(const shell::II18n* i18n, const cutter::WifiProvisioning::Outcome& outcome,
                            const QString& host, const QString& accessPoint, const QString& hint) {
    namespace WP = cutter::WifiProvisioning;
    using Refusal = cutter::WifiCredentialText::Refusal;
    using K = shell::LanguageKeys;
    if (outcome.result.first)
        return {};
    const auto say = [&](K key, const shell::FormatArguments& args = {}, const QString& keyHint = {}) {
        if (!i18n)
            return shell::LanguageKeyString(key);
        return args.isEmpty() ? shell::II18nExtensions::GetString2(*i18n, key)
                              : shell::II18nExtensions::GetStringFormat(*i18n, key, keyHint, args);
    };
    switch (outcome.refusal) {
    case Refusal::AddressSection: return say(K::crafting_new_connection_handover_address_section);
    case Refusal::NetworkName: return outcome.detail; // the escaping's own words
    case Refusal::PasswordCharacter: return say(K::crafting_new_connection_handover_password_character);
    case Refusal::PlainSemicolon: return say(K::crafting_new_connection_handover_plain_semicolon);
    case Refusal::PlainBackslash: return say(K::crafting_new_connection_handover_plain_backslash);
    case Refusal::None: break;
    }
    switch (outcome.result.second) {
    case WP::NoConnection: return say(K::crafting_new_connection_couldnot_make_connection_pavonis);
    case WP::NoAnswer: return say(K::crafting_new_connection_couldnot_get_version_pavonis);
    case WP::NotTheChosenCutter:
        return say(K::crafting_new_connection_handover_not_the_chosen_machine, {host, accessPoint});
    default: return say(K::crafting_new_connection_failed_send_wifi_data, {outcome.result.second}, hint);
    }
}

} // namespace pages
