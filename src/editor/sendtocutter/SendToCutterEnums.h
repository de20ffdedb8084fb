#pragma once
// The dialog's pages, how the material is loaded, the tools of the two holders
// and the state of one pass. Values are stable: layouts and logs use them.
#include <cstdint>

namespace editor {

enum class SendToCutterPage : std::int32_t { None = 0, LoadMat = 1, InsertTools = 2, SendToMachine = 3, ProcessingCut = 4 };

enum class SendToCutterType : std::int32_t {
    normal = 0,
    reversed = 1,
    print = 2,
    no_mat_normal = 3,
    no_mat_reversed = 4,
    no_mat_print = 5,
};

enum class ToolAttachment : std::int32_t {
    None = 0,
    Deboss = 1,
    Engrave = 2,
    Pen = 3,
    Blade_45 = 4,
    Blade_60 = 5,
    Rotary = 6,
    Heavy_Duty = 7,
};

enum class CuttingStatusEnum : std::int32_t {
    not_sent = 0,
    next_one_to_send = 1,
    sending_to_cutter = 2,
    sent_nothing = 3,
    sent_with_errors = 4,
    sent_successfully = 5,
    completed = 6,
};

} // namespace editor
