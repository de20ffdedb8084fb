// Shortcut key codes to menu members.
#include "shell/menu/MenuItemHelper.h"
#include "shell/menu/ShortcutKeyCodes.h"

#include <gtest/gtest.h>

namespace {

using shell::AppMenuItem;

TEST(MenuItemHelper, EveryKnownCodeHasItsMemberAndAnyOtherCodeNone) {
    namespace Codes = shell::ShortcutKeyCodes;
    const std::pair<int, AppMenuItem> known[] = {
        {Codes::CtrlA, AppMenuItem::SelectAll},       {Codes::CtrlC, AppMenuItem::Copy},
        {Codes::CtrlD, AppMenuItem::Duplicate},       {Codes::CtrlG, AppMenuItem::DisplayGrid},
        {Codes::CtrlR, AppMenuItem::DisplayRuler},    {Codes::CtrlS, AppMenuItem::Save},
        {Codes::CtrlV, AppMenuItem::Paste},           {Codes::CtrlW, AppMenuItem::Home},
        {Codes::CtrlX, AppMenuItem::Cut},             {Codes::CtrlZ, AppMenuItem::Undo},
        {Codes::CtrlMinus, AppMenuItem::ZoomOut},     {Codes::Number0, AppMenuItem::ZoomToSelection},
        {Codes::Number9, AppMenuItem::ZoomToCanvas},  {Codes::Del, AppMenuItem::Delete},
        {Codes::CtrlEquals, AppMenuItem::ZoomIn},     {Codes::CtrlShiftA, AppMenuItem::SelectNone},
        {Codes::CtrlShiftS, AppMenuItem::SaveAs},     {Codes::CtrlShiftZ, AppMenuItem::Redo},
    };
    for (const auto& [code, member] : known)
        EXPECT_EQ(shell::MenuItemHelper::GetUserSelectedAction(code), member) << code;
    // The values travel as numbers: Save is 6, SaveAs 7, None 83.
    EXPECT_EQ(static_cast<int>(shell::MenuItemHelper::GetUserSelectedAction(19)), 6);
    EXPECT_EQ(static_cast<int>(shell::MenuItemHelper::GetUserSelectedAction(10020)), 7);
    for (const int other : {-1, 0, 2, 5, 10005, 109, 189, 115, 10001 + 26 + 1})
        EXPECT_EQ(shell::MenuItemHelper::GetUserSelectedAction(other), AppMenuItem::None) << other;
}

} // namespace
