#pragma once
// The application's "CraftingFontDialog" row (its view model and layout) in a
// test's own navigation table.
#include "app/AppNavigationTable.h"

#include <gtest/gtest.h>

namespace testing_support {

inline void AddAppFontDialog(shell::NavigationTable& table) {
    const shell::NavigationTable app = app::MakeNavigationTable();
    const auto* row = app.findDialog(QStringLiteral("CraftingFontDialog"));
    EXPECT_NE(row, nullptr);
    table.dialog(QStringLiteral("CraftingFontDialog"), QStringLiteral("Stitchwork.Pages"),
                 QStringLiteral("CraftingFontDialog"), row ? row->makeViewModel : nullptr);
}

} // namespace testing_support
