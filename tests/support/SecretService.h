#pragma once
// Tests that need the desktop keyring: whether a Secret Service answers on the
// session bus (scripts/test starts one), and a keyring service name of the
// test's own so parallel test processes never share items.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QString>

#include <gtest/gtest.h>

namespace testing_support {

inline bool SecretServiceAnswers() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Running, not merely activatable: a daemon started on demand has no
    // unlocked collection and would wait for a password prompt.
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
}

inline QString KeyringServiceName(const char* purpose) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("stitchwork-test-%1-%2-%3-%4")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(test ? test->test_suite_name() : "none"), QLatin1String(test ? test->name() : "none"),
             QLatin1String(purpose));
}

} // namespace testing_support

// Skips the current test, saying why, when no keyring answers.
#define SKIP_WITHOUT_KEYRING()                                                                                  \
    do {                                                                                                        \
        if (!::testing_support::SecretServiceAnswers())                                                         \
            GTEST_SKIP() << "no Secret Service on the session bus (scripts/test starts gnome-keyring-daemon)"; \
    } while (false)
