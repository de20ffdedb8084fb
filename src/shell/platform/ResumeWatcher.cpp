#include "shell/platform/ResumeWatcher.h"

namespace shell {

ResumeWatcher::ResumeWatcher(QDBusConnection bus, QObject* parent) : QObject(parent) {
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                SLOT(OnPrepareForSleep(bool)));
}

void ResumeWatcher::OnPrepareForSleep(bool sleeping) {
    if (!sleeping)
        emit resumed();
}

} // namespace shell
