#pragma once
// Page names and navigation parameters that several view models pass.
#include <QString>

namespace editor::navigation_keys {

inline const QString HomePage = QStringLiteral("CraftingMachineHomePage");
inline const QString CanvasPage = QStringLiteral("CraftingMachineCanvasPage");
inline const QString NewProjectNameKey = QStringLiteral("SetNewProjectName");
inline const QString DocumentKey = QStringLiteral("CraftingDocument");
// The path of a design still being read: the editor waits for it, empty and
// under its busy sign, and is opened anew on it once read.
inline const QString DocumentOnItsWayKey = QStringLiteral("DocumentOnItsWay");
// The editor shows its busy sign until the design it opens on is first drawn whole.
inline const QString BusyUntilDrawnKey = QStringLiteral("BusyUntilDrawn");
inline const QString InsertImageResultKey = QStringLiteral("InsertImageResult");
// What the defaults modal answers, stored by its callers as preferences of the same names.
inline const QString DefaultDefinedKey = QStringLiteral("DefaultDefined");
inline const QString UnitsKey = QStringLiteral("Units");

} // namespace editor::navigation_keys
