#pragma once
// The USB bridge's test build with its simulated device ("present", "silent" …),
// writing what reaches the device to deviceLog when one is given; the
// environment is restored afterwards.
#include <QString>
#include <QtGlobal>

struct BridgeEnvironment {
    explicit BridgeEnvironment(const QString& deviceLog, const QByteArray& device = "present") {
        qputenv("PAVONIS_USB_APPBRIDGE_TIMINGS",
                "mainLoopStepMs=10,writeConfirmWaitMs=25,sendIdleMs=5,readPauseMs=5,readStepMs=20,longWritePollMs=20");
        qputenv("PAVONIS_SIM_USB", device);
        if (!deviceLog.isEmpty())
            qputenv("PAVONIS_SIM_USB_LOG", deviceLog.toLocal8Bit());
    }
    ~BridgeEnvironment() {
        qunsetenv("PAVONIS_USB_APPBRIDGE_TIMINGS");
        qunsetenv("PAVONIS_SIM_USB");
        qunsetenv("PAVONIS_SIM_USB_LOG");
    }
};
