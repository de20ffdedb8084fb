#pragma once
// Typed access to the shell's preference keys, with their defaults.
#include "shell/MeasurementUnitsEnum.h"

#include <QString>

#include <memory>

namespace core {
class IPreferences;
} // namespace core

namespace shell {

namespace PreferencesExtensions {

bool GetIsQAToggleVisible(const core::IPreferences& preferences);
// Written on the UI thread: at once when already there, else posted to it.
void SetIsQAToggleVisible(const std::shared_ptr<core::IPreferences>& preferences, bool visible);

int GetDPIforSVGOrDefault(const core::IPreferences& preferences);
void SetDPIforSVG(core::IPreferences& preferences, int dpi);

QString GetFinalMachineIP(const core::IPreferences& preferences);
void SetFinalMachineIP(core::IPreferences& preferences, const QString& address);

bool GetLanguageDevDefaultDisplay(const core::IPreferences& preferences);

// "Units": millimetres unless it reads something other than "mm".
MeasurementUnitsEnum GetMeasurementUnits(const core::IPreferences& preferences);

// Logout: clears everything except the QA toggle, the help popup flag, the
// saved cutters, the unit choice and the Wi-Fi key-agreement tables.
void ClearMostKeys(core::IPreferences& preferences);

} // namespace PreferencesExtensions

} // namespace shell
