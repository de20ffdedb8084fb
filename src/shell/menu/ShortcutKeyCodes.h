#pragma once
// The key codes the desktop key listener hands the editor page: Ctrl+letter as
// the letter's control character, Ctrl+Shift+letter as that plus 10001, and a
// few keys by fixed codes.
#include <cstdint>

namespace shell::ShortcutKeyCodes {

inline constexpr std::int32_t CtrlA = 1;
inline constexpr std::int32_t CtrlC = 3;
inline constexpr std::int32_t CtrlD = 4;
inline constexpr std::int32_t CtrlG = 7;
inline constexpr std::int32_t CtrlR = 18;
inline constexpr std::int32_t CtrlS = 19;
inline constexpr std::int32_t CtrlV = 22;
inline constexpr std::int32_t CtrlW = 23;
inline constexpr std::int32_t CtrlX = 24;
inline constexpr std::int32_t CtrlZ = 26;
inline constexpr std::int32_t CtrlMinus = 31;
inline constexpr std::int32_t Number0 = 48;
inline constexpr std::int32_t Number9 = 57;
inline constexpr std::int32_t Del = 127;
inline constexpr std::int32_t CtrlEquals = 187;
inline constexpr std::int32_t CtrlShiftA = 10002;
inline constexpr std::int32_t CtrlShiftS = 10020;
inline constexpr std::int32_t CtrlShiftZ = 10027;

// Added to a Ctrl+letter code while Shift is held as well.
inline constexpr std::int32_t ControlAndShiftOffset = 10001;

} // namespace shell::ShortcutKeyCodes
