#pragma once
// The answer of the close-project prompt. None keeps the window open.
#include <cstdint>

namespace shell {

enum class SelectedActionForCloseProject : std::int32_t {
    None = 0,
    Save = 1,
    CloseWithoutSaving = 2,
    SaveWithNewName = 3,
    Close = 4,
};

} // namespace shell
