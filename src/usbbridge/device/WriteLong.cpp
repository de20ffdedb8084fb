#include "usbbridge/device/WriteLong.h"

#include "usbbridge/Log.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

namespace usbbridge {
namespace {

// Pieces keep the progress counter moving, so a slow but working device is
// told apart from a stalled one.
constexpr std::size_t kPieceBytes = 64u * 1024u;
constexpr int kDrainStepMs = 5;

struct LongWrite {
    std::atomic<std::int32_t> status{static_cast<std::int32_t>(WriteLongStatus::NotStarted)};
    std::atomic<std::uint64_t> progress{0};
    MyEvent cancel;
    MyEvent ended;
};

void SetStatus(LongWrite& write, WriteLongStatus status) {
    write.status.store(static_cast<std::int32_t>(status));
}

void LongWriteThread(const std::vector<std::uint8_t>& bytes, CUSBDlg& dlg, LongWrite& write,
                     const BridgeTimings& timings) {
    UsbMaybeLog2("WriteLong");
    while (!dlg.ring.Drained()) {
        if (write.cancel.Wait(kDrainStepMs)) {
            SetStatus(write, WriteLongStatus::Failed);
            return;
        }
    }
    SetStatus(write, WriteLongStatus::UnderWay);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t piece = std::min(kPieceBytes, bytes.size() - done);
        const IoResult result = dlg.device->Write(bytes.data() + done, piece, timings.writeAttemptMs, write.cancel);
        done += result.transferred;
        write.progress.store(done);
        if (result.status == IoStatus::Failed || result.status == IoStatus::Stopped) {
            SetStatus(write, done == 0 && result.status == IoStatus::Failed ? WriteLongStatus::FailedAtOnce
                                                                            : WriteLongStatus::Failed);
            return;
        }
    }
    SetStatus(write, WriteLongStatus::Finished);
}

bool IsOutcome(std::int32_t status) {
    return status != static_cast<std::int32_t>(WriteLongStatus::NotStarted)
        && status != static_cast<std::int32_t>(WriteLongStatus::UnderWay);
}

} // namespace

WriteLongStatus WriteLong(std::vector<std::uint8_t> bytes, CUSBDlg& dlg, const BridgeTimings& timings,
                          const MyEvent& abort) {
    LongWrite write;
    std::thread worker;
    try {
        worker = std::thread([&] {
            LongWriteThread(bytes, dlg, write, timings);
            write.ended.Set();
        });
    } catch (const std::system_error&) {
        return WriteLongStatus::NotStartable;
    }
    std::uint64_t lastProgress = 0;
    std::int32_t lastStatus = write.status.load();
    int idlePolls = 0;
    while (!IsOutcome(write.status.load())) {
        if (write.ended.Wait(timings.longWritePollMs))
            break;
        if (abort.IsSet()) {
            write.cancel.Set();
            break;
        }
        const std::uint64_t progress = write.progress.load();
        const std::int32_t status = write.status.load();
        if (progress != lastProgress || status != lastStatus) {
            idlePolls = 0;
            lastProgress = progress;
            lastStatus = status;
        } else if (++idlePolls >= timings.longWritePolls) {
            write.cancel.Set();
            break;
        }
    }
    worker.join();
    const auto status = static_cast<WriteLongStatus>(write.status.load());
    return IsOutcome(static_cast<std::int32_t>(status)) ? status : WriteLongStatus::Failed;
}

} // namespace usbbridge
