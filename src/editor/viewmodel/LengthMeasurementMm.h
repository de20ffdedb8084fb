#pragma once
// A length shown in millimetres, or in inches after the user's unit
// preference ("Units"), in the current locale's number format.
#include "core/Decimal.h"

#include <QString>

#include <cstddef>

namespace core {
class IPreferences;
}

namespace editor {

enum class EInchMode : int {
    inchFractionAfterMm = 0, // "12.7 mm (1/2″)"
    inch3dp = 1,             // "0.500″"
};

class LengthMeasurementMm {
public:
    // Millimetres unless the preferences hold "Units" with another value than "mm".
    explicit LengthMeasurementMm(const core::IPreferences* preferences = nullptr);

    core::Decimal Mm;
    // Decimals shown in millimetres; -1 shows every significant digit.
    int MmDp = -1;
    QString InchFraction;
    EInchMode InchMode = EInchMode::inchFractionAfterMm;
    // A marker for the owner; nothing here depends on it.
    bool IsDefault = false;

    // Tenths of a millimetre.
    void SetDmm(int value);

    QString ValueInMm() const;
    // Throws std::invalid_argument for a mode outside EInchMode.
    QString ValueInInches() const;
    QString ToString() const;

    bool Equals(const LengthMeasurementMm& other) const { return Mm == other.Mm; }
    friend bool operator==(const LengthMeasurementMm& a, const LengthMeasurementMm& b) { return a.Equals(b); }
    std::size_t GetHashCode() const;

private:
    bool _isMmNotInches = true;
};

} // namespace editor
