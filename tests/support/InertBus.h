#pragma once
// A private session bus on which nothing can be started on demand (no service
// files), so a service that is not running stays missing: for tests of a
// keyring that is absent or goes away.
#include <QFile>
#include <QProcess>
#include <QString>

namespace testing_support {

class InertBus {
public:
    // `folder` takes the bus's configuration while it starts.
    explicit InertBus(const QString& folder) {
        const QString config = folder + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                       QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QFile::remove(config);
    }
    ~InertBus() {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    InertBus(const InertBus&) = delete;
    InertBus& operator=(const InertBus&) = delete;

    // Empty when the daemon did not start.
    const QString& Address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace testing_support
