#pragma once
// The channel to the bridge program: starts it when constructed, takes over
// the connection it announces, and carries requests and replies over it.
#include "cutter/usb/BoolCompletionSource.h"
#include "cutter/usb/IUsbUwp.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/AppServiceConnection.h"
#include "cutter/usb/platform/BridgeLauncher.h"
#include "cutter/usb/platform/UsbBridgeSettings.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace cutter {

class UsbUwp : public QObject, public IUsbUwp {
public:
    // Without an application object there is no bridge: USB stays unavailable.
    UsbUwp(AppServiceActivation* app, UsbBridgeSettings settings, QObject* parent = nullptr);
    ~UsbUwp() override;

    bool IsServiceAvailable() override { return true; }
    QCoro::Task<bool> StartAppBridgeIfNecessary() override;
    QCoro::Task<std::optional<TextPairs>> SendCommand(TextPairs pairs) override;

private:
    void App_AppServiceStartedEvent(const AppServiceTriggerDetails& details);
    void AppServiceClosed();

    AppServiceActivation* m_app;
    UsbBridgeSettings m_settings;
    int m_subscription = 0;
    BoolCompletionSource _appIsLaunched;
    std::shared_ptr<AppServiceConnection> _connection;
    bool _isCompleted = false;
    std::unique_ptr<BridgeLauncher> m_launcher;
    QTimer m_announceTimer;
};

} // namespace cutter
