#pragma once
// Navigation names the page tests open and check, in one place so that test
// files compiled together share one definition.
#include <QString>

namespace {

const QString kEditor = QStringLiteral("CraftingMachineCanvasPage");

} // namespace
