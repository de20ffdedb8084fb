#include "cutter/wifi/KeyAgreementTables.h"

#include "core/InvariantNumber.h"

#include <QStringList>

namespace cutter {

KeyAgreementTables KeyAgreementTables::Default() {
    return {
        {251, 241, 239, 233, 229, 227, 223, 211, 199, 197, 193, 191, 181, 179, 173, 167,
         163, 157, 151, 149, 139, 137, 131, 127, 113, 109, 107, 103, 101, 97, 89, 83},
        {2, 3, 5, 6, 7, 10, 11, 12, 13, 14, 15, 17, 19, 21, 22, 23,
         26, 29, 31, 33, 34, 35, 37, 38, 39, 41, 43, 46, 47, 51, 53, 55},
    };
}

std::optional<KeyAgreementTables::Table> KeyAgreementTables::ParseTable(const QString& text, bool isModulus) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != PASS_LEN)
        return std::nullopt;
    Table table{};
    for (int i = 0; i < PASS_LEN; ++i) {
        const auto value = core::parseInt(parts[i].trimmed().toStdString());
        if (!value || *value < (isModulus ? 1 : 0) || *value > 255)
            return std::nullopt;
        table[i] = static_cast<std::uint8_t>(*value);
    }
    return table;
}

std::optional<KeyAgreementTables> KeyAgreementTables::FromPreferences(const core::IPreferences& preferences) {
    KeyAgreementTables tables = Default();
    const struct {
        const char* key;
        Table& table;
        bool isModulus;
    } entries[] = {{"WifiKeyAgreementModuli", tables.TAB_p, true}, {"WifiKeyAgreementBases", tables.TAB_g, false}};
    for (const auto& entry : entries) {
        const QString key = QString::fromLatin1(entry.key);
        if (!preferences.ContainsKey(key))
            continue;
        const auto table = ParseTable(preferences.Get(key, QString()), entry.isModulus);
        if (!table)
            return std::nullopt;
        entry.table = *table;
    }
    return tables;
}

} // namespace cutter
