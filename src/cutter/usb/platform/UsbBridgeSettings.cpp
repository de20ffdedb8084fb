#include "cutter/usb/platform/UsbBridgeSettings.h"

#include "core/CollectionExt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace cutter {

namespace CollectionExt = core::CollectionExt;

namespace {
// Writes above this many bytes are long writes on the bridge: they run until
// the device stops taking bytes, not for a fixed time.
constexpr long long kLongWriteAbove = 1024;

// Beside the program in the build tree; in the program's private folder of the install, off PATH.
QString DefaultBridgeProgram() {
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + QStringLiteral("/pavonis-usb-appbridge");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(folder + QStringLiteral("/" STITCHWORK_PRIVATE_DIR_FROM_BIN "/pavonis-usb-appbridge"));
}
} // namespace

UsbBridgeSettings UsbBridgeSettings::Load(const QSettings& settings) {
    UsbBridgeSettings result;
    result.Program = settings
                         .value(QStringLiteral("UsbBridgeProgram"), DefaultBridgeProgram())
                         .toString();
    bool ok = false;
    const int timeout = settings.value(QStringLiteral("UsbBridgeAnnounceTimeoutMs")).toInt(&ok);
    if (ok && timeout > 0)
        result.AnnounceTimeoutMs = timeout;
    return result;
}

long long UsbBridgeSettings::ReplyLimitMs(const TextPairs& request) const {
    const auto command = CollectionExt::Find(&request, QStringLiteral("command"));
    const auto timeoutText = CollectionExt::Find(&request, QStringLiteral("optional_timeout_in_integer_milliseconds"));
    bool given = false;
    const long long timeout = timeoutText ? std::max(0LL, timeoutText->toLongLong(&given)) : 0;
    long long wait = 0;
    if (command == QLatin1String("recv")) {
        wait = given ? timeout : BridgeRecvDefaultMs;
    } else if (command == QLatin1String("send")) {
        const auto base64 = CollectionExt::Find(&request, QStringLiteral("byte_sequence_base64"));
        const long long bytes = base64 ? base64->size() / 4 * 3 : 0;
        wait = std::max<long long>(BridgeSendWaitMs, given ? timeout : 0);
        if (bytes > kLongWriteAbove)
            wait += bytes * 1000 / std::max(1, LongWriteBytesPerSecond);
    }
    return wait + ReplyMarginMs;
}

} // namespace cutter
