#pragma once
// A private D-Bus daemon for one test, optionally with a python-dbusmock
// template serving on it (as if it were the system bus).
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace testing_support {

class PrivateBus {
public:
    PrivateBus() {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        // The next test's bus gets a connection of its own under the name.
        QDBusConnection::disconnectFromBus(QStringLiteral("private-bus-test"));
        for (QProcess* process : {&m_mock, &m_daemon}) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    const QString& Address() const { return m_address; }

    // Serves a dbusmock template that owns `busName`; false when it did not appear.
    bool StartMock(const QString& templateName, const QString& busName) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
        m_mock.setProcessEnvironment(env);
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's interpreter, which has python3-dbusmock.
        m_mock.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                      QStringLiteral("--template"), templateName});
        QDBusConnection bus = Connection();
        return QTest::qWaitFor([&] { return bus.interface()->isServiceRegistered(busName).value(); }, 10000);
    }
    QDBusConnection Connection() const {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("private-bus-test"));
    }

private:
    QProcess m_daemon;
    QProcess m_mock;
    QString m_address;
};

} // namespace testing_support
