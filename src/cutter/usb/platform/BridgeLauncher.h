#pragma once
// Starts the bridge program with one end of a fresh socket pair as an
// inherited descriptor and raises the background activation when the bridge
// announces its service on it.
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/AppServiceConnection.h"

#include <QObject>
#include <QProcess>

#include <memory>

namespace cutter {

class BridgeLauncher : public QObject {
    Q_OBJECT
public:
    BridgeLauncher(QString program, AppServiceActivation& activation, QObject* parent = nullptr);
    // Closes the connection, so the bridge closes its device and ends, and
    // gives it a moment to do so; a program that never announced is killed.
    ~BridgeLauncher() override;

    // False when the program could not be started at all.
    bool Launch();

signals:
    // The bridge could not be started, or ended before announcing itself.
    void LaunchFailed();

private:
    void OnAnnounced(const QString& serviceName);
    void Fail();

    QString m_program;
    AppServiceActivation& m_activation;
    QProcess m_process;
    std::shared_ptr<AppServiceConnection> m_connection;
    bool m_announced = false;
    bool m_failed = false;
};

} // namespace cutter
