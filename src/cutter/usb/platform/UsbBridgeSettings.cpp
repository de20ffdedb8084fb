#include "cutter/usb/platform/UsbBridgeSettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace cutter {

UsbBridgeSettings UsbBridgeSettings::Load(const QSettings& settings) {
    UsbBridgeSettings result;
    result.Program = settings
                         .value(QStringLiteral("UsbBridgeProgram"),
                                QCoreApplication::applicationDirPath() + QStringLiteral("/pavonis-usb-appbridge"))
                         .toString();
    bool ok = false;
    const int timeout = settings.value(QStringLiteral("UsbBridgeAnnounceTimeoutMs")).toInt(&ok);
    if (ok && timeout > 0)
        result.AnnounceTimeoutMs = timeout;
    return result;
}

} // namespace cutter
