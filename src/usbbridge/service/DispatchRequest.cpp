#include "usbbridge/service/DispatchRequest.h"

#include "usbbridge/Base64.h"
#include "usbbridge/Log.h"
#include "usbbridge/device/DeviceSearch.h"

#include <mutex>
#include <optional>

namespace usbbridge {
namespace {

constexpr std::size_t kLongWriteAbove = 1024;

Pairs Reply(const std::string& command, const char* result) {
    return {{"request_command", command}, {"result", result}};
}

Pairs HandleOpen(CUsbEn& device, const std::string& command) {
    std::optional<std::string> path;
    EnumerateUSBsDevicesLikePavonisWithPaths(device.Backend(), [&](const std::string& found) {
        if (!path)
            path = found;
    });
    if (!path)
        return Reply(command, "no_device_found");
    const CUsbEn::OpenResult opened = device.Open(*path);
    switch (opened.status) {
    case CUsbEn::kOpened:
        return {{"request_command", command}, {"usb_connection_token", opened.token}, {"result", "ok"}};
    case CUsbEn::kAlreadyOpen:
        return Reply(command, "already_opened");
    case CUsbEn::kCouldNotOpen:
        return Reply(command, "couldnt_open_device");
    default:
        return Reply(command, "unexpected_result");
    }
}

Pairs HandleSend(CUsbEn& device, const Pairs& request, const std::string& command) {
    std::lock_guard lock(device.DeviceLock());
    if (!device.IsOpen())
        return Reply(command, "no_device_open");
    const std::string* base64 = FindPair(request, "byte_sequence_base64");
    if (!base64)
        return Reply(command, "bad_input_args");
    // The time-out is checked but not used: a short write waits a fixed time.
    const std::string* timeout = FindPair(request, "optional_timeout_in_integer_milliseconds");
    if (timeout && !ParseLeadingInt32(*timeout))
        return Reply(command, "bad_input_args");
    std::vector<std::uint8_t> bytes = Base64Decode(*base64);
    if (bytes.size() > kLongWriteAbove) {
        const WriteLongStatus status = device.WriteLong(std::move(bytes));
        return Reply(command, status == WriteLongStatus::Finished ? "ok" : "failed_to_send");
    }
    device.Send(bytes);
    return Reply(command, device.WaitForWrite() ? "ok" : "failed_to_send");
}

Pairs HandleRecv(CUsbEn& device, const BridgeTimings& timings, const Pairs& request, const std::string& command) {
    std::lock_guard lock(device.DeviceLock());
    if (!device.IsOpen())
        return Reply(command, "no_device_open");
    int timeoutMs = timings.recvDefaultTimeoutMs;
    if (const std::string* text = FindPair(request, "optional_timeout_in_integer_milliseconds")) {
        const std::optional<int> parsed = ParseLeadingInt32(*text);
        if (!parsed)
            return Reply(command, "bad_input_args");
        timeoutMs = *parsed;
    }
    const std::vector<std::uint8_t> bytes = device.GetReadContent(timeoutMs);
    if (bytes.empty())
        return Reply(command, "failed_to_recv");
    return {{"request_command", command},
            {"result", "ok"},
            {"byte_sequence_recv_base64", Base64Encode(bytes.data(), bytes.size())}};
}

Pairs HandleClose(CUsbEn& device, const Pairs& request, const std::string& command) {
    const std::string* token = FindPair(request, "usb_connection_token");
    device.Close(token ? std::optional<std::string>(*token) : std::nullopt);
    return Reply(command, "ok");
}

Pairs HandleSetLogging(const Pairs& request, const std::string& command) {
    const std::string* value = FindPair(request, "value");
    if (!value)
        return Reply(command, "bad_input_args");
    const std::optional<int> level = ParseLeadingInt32(*value);
    if (!level)
        return Reply(command, "bad_input_args");
    SetLogLevel(*level);
    return Reply(command, "ok");
}

Pairs HandleOutputDebugStringA(const Pairs& request, const std::string& command) {
    const std::string* value = FindPair(request, "value");
    if (LogLevel() > 0 && value)
        WriteDebugOutput(EscapeControlCharacters(*value));
    return {{"request_command", command}};
}

Pairs HandleUnknown(const std::string& command) { return Reply(command, "unknown_command"); }

} // namespace

Pairs DispatchRequest(CUsbEn& device, const BridgeTimings& timings, const Pairs& request) {
    const std::string* found = FindPair(request, "command");
    const std::string command = found ? *found : std::string();
    if (!found)
        return HandleUnknown(command);
    if (command == "open")
        return HandleOpen(device, command);
    if (command == "send")
        return HandleSend(device, request, command);
    if (command == "recv")
        return HandleRecv(device, timings, request, command);
    if (command == "outputdebugstringa")
        return HandleOutputDebugStringA(request, command);
    if (command == "close")
        return HandleClose(device, request, command);
    if (command == "set_logging")
        return HandleSetLogging(request, command);
    return HandleUnknown(command);
}

} // namespace usbbridge
