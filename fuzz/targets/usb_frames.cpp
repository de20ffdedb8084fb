// The USB bridge's frames as they arrive in pieces, the dispatch of each request
// read (no device present: the requests that need one are refused) and the
// readers of its values: base64 data and leading numbers.
#include "FuzzTarget.h"

#include "usbbridge/Base64.h"
#include "usbbridge/device/IUsbBackend.h"
#include "usbbridge/protocol/Frame.h"
#include "usbbridge/service/DispatchRequest.h"

namespace {

class NoDevices : public usbbridge::IUsbBackend {
public:
    void EnumerateUSBsDevicesWithPaths(const std::function<void(const std::string&)>&) override {}
    std::unique_ptr<usbbridge::IUsbDevice> OpenPath(const std::string&) override { return nullptr; }
};

} // namespace

STITCHWORK_FUZZ_TARGET(usb_frames) {
    static const usbbridge::BridgeTimings timings = [] {
        usbbridge::BridgeTimings t;
        t.mainLoopStepMs = t.writeConfirmWaitMs = t.sendIdleMs = t.readPauseMs = t.readWaitMs = t.readStepMs = 0;
        t.recvDefaultTimeoutMs = t.longWritePollMs = 0;
        t.writeConfirmWaits = t.longWritePolls = 1;
        return t;
    }();
    NoDevices backend;
    usbbridge::CUsbEn device(backend, timings);
    usbbridge::protocol::FrameReader reader;
    // The first byte cuts the rest into the pieces the socket hands over.
    const std::size_t piece = input.empty() ? 1 : std::size_t(input[0]) + 1;
    for (std::size_t at = input.empty() ? 0 : 1; at < input.size(); at += piece) {
        reader.Append(reinterpret_cast<const char*>(input.data()) + at, std::min(piece, input.size() - at));
        usbbridge::protocol::Message message;
        for (auto status = reader.Next(message); status != usbbridge::protocol::FrameReader::Status::NeedMore;
             status = reader.Next(message)) {
            if (status == usbbridge::protocol::FrameReader::Status::Malformed)
                return;
            for (const auto& [key, value] : message.pairs) {
                usbbridge::ParseLeadingInt32(value);
                const std::vector<std::uint8_t> bytes = usbbridge::Base64Decode(value);
                FUZZ_CHECK(usbbridge::Base64Decode(usbbridge::Base64Encode(bytes.data(), bytes.size())) == bytes);
            }
            const auto reply = usbbridge::DispatchRequest(device, timings, message.pairs);
            FUZZ_CHECK(!reply.empty());
            usbbridge::protocol::Message decoded;
            const std::string frame = usbbridge::protocol::EncodeFrame({message.requestId, reply});
            FUZZ_CHECK(usbbridge::protocol::DecodePayload(frame.data() + 4, frame.size() - 4, decoded));
            FUZZ_CHECK(decoded.pairs == reply);
        }
    }
}
