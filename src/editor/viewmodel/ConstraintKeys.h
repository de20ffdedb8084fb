#pragma once
// Navigation-parameter, preference and result keys the pages share, and the
// few numbers that go with them.
#include "core/IPreferences.h"

#include <QString>

namespace editor::ConstraintKeys {

inline constexpr const char* DontHookLarkspurMessagesInCraftingMachineHome =
    "DontHookLarkspurMessagesInCraftingMachineHome";
inline constexpr const char* DefaultProjectName = "Untitled";
inline constexpr const char* ReadyToSyncDir = "ready-to-sync";
inline constexpr const char* KYXType = "kyx";
inline constexpr const char* JsonType = "json";
inline constexpr int VaultSynchronizationTime = 30000;
inline constexpr const char* SetNewProjectName = "SetNewProjectName";
inline constexpr const char* ShouldOpenFile = "ShouldOpenFile";
inline constexpr const char* InsertingImageFromHomePage = "InsertingImageFromHomePage";
inline constexpr const char* FolderPath = "FolderPath";
inline constexpr const char* FileID = "FileID";
inline constexpr const char* ProjectName = "ProjectName";
inline constexpr const char* CommonDialogResult = "CommonDialogResult";
inline constexpr const char* CommonDialogMessage = "CommonDialogMessage";
inline constexpr const char* DefaultDefined = "DefaultDefined";
inline constexpr const char* CloseDocument = "CloseDocument";
inline constexpr const char* CheckForUpdateAfterNavigatedTo = "CheckForUpdateAfterNavigatedTo";
inline constexpr const char* HelpInfoPopupShown = "HelpInfoPopupShown";

// The help web page of the product family is a setting (preference
// "ProjectWebpageUrl"); none is built in.
inline QString ProjectWebpageUrl(const core::IPreferences& preferences) {
    return preferences.Get(QStringLiteral("ProjectWebpageUrl"), QString());
}

} // namespace editor::ConstraintKeys
