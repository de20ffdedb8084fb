#pragma once
// Preference keys owned by the shell; other subsystems name their own.

namespace shell::PreferencesKeys {

inline constexpr const char* LanguageDevDefaultDisplay = "language_dev_default_display";
inline constexpr const char* FinalMachineIPAddress = "FinalMachineIPAddress";
inline constexpr const char* CraftingMachines = "CraftingMachines";
inline constexpr const char* IsQAToggleVisible = "IsQAToggleVisible";
inline constexpr const char* DPIforSVG = "DPIforSVG";
inline constexpr const char* HelpInfoPopupShown = "HelpInfoPopupShown";
inline constexpr const char* Units = "Units";
// Whether the units question was answered; the installed packages' versions.
// Kept over a logout: signing in again asks neither again.
inline constexpr const char* DefaultDefined = "DefaultDefined";
inline constexpr const char* CraftingFontVersion = "crafting-font-version";
inline constexpr const char* CraftingSamplesShapesVersion = "crafting-samples-shapes-version";
// Read by the cutter's encrypted Wi-Fi hand-over; kept over a logout.
inline constexpr const char* WifiKeyAgreementModuli = "WifiKeyAgreementModuli";
inline constexpr const char* WifiKeyAgreementBases = "WifiKeyAgreementBases";
// The passphrase of a cutter's own access point (the factory's digits when unset).
inline constexpr const char* WifiAccessPointPassphrase = "WifiAccessPointPassphrase";

// The help site's base address (the secure web address of the maker's help site).
inline constexpr const char* HelpSiteBaseUrl = "HelpSiteBaseUrl";
// The page the Help menu's web-site item (AppMenuItem::VisitLarkspurCom) opens.
inline constexpr const char* ServiceWebsiteUrl = "ServiceWebsiteUrl";
// The account web site, whose details page Edit Account Details opens.
inline constexpr const char* AccountWebsiteUrl = "AccountWebsiteUrl";
// The main window's size at its last close, its size at the next start.
inline constexpr const char* LaunchWindowWidth = "LaunchWindowWidth";
inline constexpr const char* LaunchWindowHeight = "LaunchWindowHeight";

inline constexpr const char* DefaultFinalMachineIPAddress = "192.168.16.254";
inline constexpr int DefaultDPIforSVG = 96;
inline constexpr const char* DefaultHelpSiteBaseUrl = "https://help.larkspur.invalid";
inline constexpr const char* DefaultAccountWebsiteUrl = "https://account.larkspur.invalid";
inline constexpr const char* DefaultServiceWebsiteUrl =
    "https://www.larkspur.invalid/pages/help?hcUrl=%2Fen-US%2Farticles%2Four-crafting-and-cutting-family-112580";

} // namespace shell::PreferencesKeys
