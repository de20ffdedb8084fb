#pragma once
// The bridge's levelled debug log. Lines go to standard error, which plays the
// role of the debugger output: "%8d.%03d - PVNS-USB-AB <text>".
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace usbbridge {

// 0 (no logging) at start; "set_logging" changes it. Any int value is kept.
int LogLevel();
void SetLogLevel(int level);

// Writes text unchanged (no time, tag or line end).
void WriteDebugOutput(std::string_view text);
// Control characters (below 0x20, and 0x7F) as "\xNN": text from the
// application must not move the cursor, clear the terminal or forge lines.
std::string EscapeControlCharacters(std::string_view text);

// The producer is called only when the level allows the line.
void UsbMaybeLog(const std::function<std::string()>& producer, int level);
void UsbMaybeLog2(const std::string& text);

// Writes "~ <elapsed> - <text>" at level 2 when the last holder lets go.
class TimeScope {
public:
    explicit TimeScope(std::string text);
    ~TimeScope();
    TimeScope(const TimeScope&) = delete;
    TimeScope& operator=(const TimeScope&) = delete;

private:
    std::string m_text;
    std::chrono::steady_clock::time_point m_start;
};

std::shared_ptr<TimeScope> UsbMaybeLogTimeScope(std::string text);

// "text {}" with the number in place of "{}".
std::string WithNumber(std::string_view pattern, long long number);

} // namespace usbbridge
