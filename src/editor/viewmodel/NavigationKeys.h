#pragma once
// Page names and navigation parameters that several view models pass.
#include <QString>

namespace editor::navigation_keys {

inline const QString CanvasPage = QStringLiteral("CraftingMachineCanvasPage");
inline const QString NewProjectNameKey = QStringLiteral("SetNewProjectName");
inline const QString DocumentKey = QStringLiteral("CraftingDocument");
inline const QString InsertImageResultKey = QStringLiteral("InsertImageResult");

} // namespace editor::navigation_keys
