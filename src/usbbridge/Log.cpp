#include "usbbridge/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace usbbridge {
namespace {

std::atomic<int> g_level{0};
std::mutex g_outputMutex;

long long MillisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long ClockStart() {
    static const long long start = MillisecondsNow();
    return start;
}

std::string FormatElapsed(long long ms) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%8d.%03d", static_cast<int>(ms / 1000),
                                static_cast<int>(ms % 1000));
    if (n < 0 || n >= static_cast<int>(sizeof text))
        return "?";
    return text;
}

} // namespace

int LogLevel() { return g_level.load(); }
void SetLogLevel(int level) { g_level.store(level); }

void WriteDebugOutput(std::string_view text) {
    std::lock_guard lock(g_outputMutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string EscapeControlCharacters(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

void UsbMaybeLog(const std::function<std::string()>& producer, int level) {
    const long long start = ClockStart();
    if (g_level.load() < level)
        return;
    std::string line = FormatElapsed(MillisecondsNow() - start);
    line += " - PVNS-USB-AB ";
    line += producer();
    line += '\n';
    WriteDebugOutput(line);
}

void UsbMaybeLog2(const std::string& text) {
    UsbMaybeLog([&] { return text; }, 2);
}

TimeScope::TimeScope(std::string text)
    : m_text(std::move(text)), m_start(std::chrono::steady_clock::now()) {}

TimeScope::~TimeScope() {
    using namespace std::chrono;
    const long long ms = duration_cast<milliseconds>(steady_clock::now() - m_start).count();
    UsbMaybeLog([&] { return "~ " + FormatElapsed(ms) + " - " + m_text; }, 2);
}

std::shared_ptr<TimeScope> UsbMaybeLogTimeScope(std::string text) {
    return std::make_shared<TimeScope>(std::move(text));
}

std::string WithNumber(std::string_view pattern, long long number) {
    std::string text(pattern);
    const auto at = text.find("{}");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

} // namespace usbbridge
