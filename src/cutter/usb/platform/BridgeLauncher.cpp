#include "cutter/usb/platform/BridgeLauncher.h"

#include "core/InvariantNumber.h"
#include "usbbridge/protocol/Frame.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cutter {

namespace {
// The descriptor number the bridge finds its end of the socket pair under.
constexpr int kBridgeSocketDescriptor = 3;
constexpr int kBridgeExitWaitMs = 3000;
} // namespace

BridgeLauncher::BridgeLauncher(QString program, AppServiceActivation& activation, QObject* parent)
    : QObject(parent), m_program(std::move(program)), m_activation(activation) {}

BridgeLauncher::~BridgeLauncher() {
    disconnect(&m_process, nullptr, this, nullptr);
    if (m_connection)
        m_connection->Close();
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A bridge that announced itself ends on its own once its device is closed;
    // one that never did is serving nobody.
    if (!m_announced || !m_process.waitForFinished(kBridgeExitWaitMs))
        m_process.kill();
    m_process.waitForFinished(kBridgeExitWaitMs);
}

bool BridgeLauncher::Launch() {
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    // Above the standard descriptors, so that dup2 onto 3 always clears close-on-exec.
    const int childEnd = ::fcntl(sockets[1], F_DUPFD_CLOEXEC, 10);
    ::close(sockets[1]);
    if (childEnd < 0) {
        ::close(sockets[0]);
        return false;
    }
    m_connection = std::make_shared<AppServiceConnection>(sockets[0]);
    connect(m_connection.get(), &AppServiceConnection::Announced, this, &BridgeLauncher::OnAnnounced);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(usbbridge::protocol::kSocketEnvironmentVariable),
                       QString::fromStdString(core::formatInt(kBridgeSocketDescriptor)));
    m_process.setProgram(m_program);
    m_process.setProcessEnvironment(environment);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier([childEnd] { ::dup2(childEnd, kBridgeSocketDescriptor); });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Fail();
    });
    connect(&m_process, &QProcess::finished, this, [this] {
        if (!m_announced)
            Fail();
    });
    m_process.start();
    ::close(childEnd);
    return !m_failed && m_process.state() != QProcess::NotRunning;
}

void BridgeLauncher::OnAnnounced(const QString& serviceName) {
    if (m_announced || m_failed)
        return;
    m_announced = true;
    auto details = std::make_shared<AppServiceTriggerDetails>();
    details->Name = serviceName;
    if (serviceName == QLatin1String(usbbridge::protocol::kServiceName))
        details->Connection = m_connection;
    m_activation.OnBackgroundActivated({std::move(details)});
}

void BridgeLauncher::Fail() {
    if (m_failed || m_announced)
        return;
    m_failed = true;
    if (m_connection)
        m_connection->Close();
    emit LaunchFailed();
}

} // namespace cutter
