#pragma once
// The per-position moduli and bases of the Wi-Fi hand-over's key agreement.
// They must equal the tables in the cutter's firmware: the built-in values
// only fit our simulated cutter, and a real device needs its own tables set
// in the preferences ("WifiKeyAgreementModuli", "WifiKeyAgreementBases":
// 32 decimal numbers each, comma-separated).
#include "core/IPreferences.h"

#include <array>
#include <cstdint>
#include <optional>

namespace cutter {

struct KeyAgreementTables {
    static constexpr int PASS_LEN = 32;
    using Table = std::array<std::uint8_t, PASS_LEN>;

    Table TAB_p; // moduli, never zero
    Table TAB_g; // bases

    static KeyAgreementTables Default();
    // The preferences' tables, the defaults where none are set; nullopt when
    // a stored table is malformed (wrong count, a value out of range, a zero modulus).
    static std::optional<KeyAgreementTables> FromPreferences(const core::IPreferences& preferences);
    static std::optional<Table> ParseTable(const QString& text, bool isModulus);
};

} // namespace cutter
