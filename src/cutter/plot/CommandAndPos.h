#pragma once
#include <string_view>

namespace cutter {

// One tool move: the pen word and the position in document millimetres.
struct CommandAndPos {
    // Always one of the generator's static pen words.
    std::string_view command;
    float x = 0;
    float y = 0;

    friend bool operator==(const CommandAndPos&, const CommandAndPos&) = default;
};

} // namespace cutter
