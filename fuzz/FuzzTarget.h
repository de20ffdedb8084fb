#pragma once
// One reader of outside input as a libFuzzer target. The fuzz build (clang,
// STITCHWORK_FUZZ) makes each target a program of its own; the tests compile
// the same bodies, collected by name, and replay the inputs kept under fuzz/.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fuzzing {

using Input = std::span<const std::uint8_t>;
using Body = void (*)(Input);

// Tests only: keeps a body under its name; true, to initialise a static.
bool Register(const char* name, Body body);

// A property of a reader that does not hold: the fuzzer stops and keeps the
// input, the replay test fails with the text.
[[noreturn]] void Fail(const std::string& what);

inline std::string Text(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

} // namespace fuzzing

#define FUZZ_CHECK(condition)                                                                                    \
    do {                                                                                                         \
        if (!(condition))                                                                                        \
            ::fuzzing::Fail(std::string(__FILE__) + ":" + std::to_string(__LINE__) + ": " #condition);           \
    } while (false)

#ifdef STITCHWORK_FUZZ_PROGRAM
#define STITCHWORK_FUZZ_TARGET(name)                                                                             \
    static void fuzzBody_##name(::fuzzing::Input);                                                               \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                          \
        fuzzBody_##name(::fuzzing::Input(data, size));                                                           \
        return 0;                                                                                                \
    }                                                                                                            \
    static void fuzzBody_##name(::fuzzing::Input input)
#else
#define STITCHWORK_FUZZ_TARGET(name)                                                                             \
    static void fuzzBody_##name(::fuzzing::Input);                                                               \
    [[maybe_unused]] static const bool fuzzRegistered_##name = ::fuzzing::Register(#name, &fuzzBody_##name);     \
    static void fuzzBody_##name(::fuzzing::Input input)
#endif
