#pragma once
// Waking from sleep, from logind's PrepareForSleep(false) on the system bus.
#include <QDBusConnection>
#include <QObject>

namespace shell {

class ResumeWatcher : public QObject {
    Q_OBJECT
public:
    explicit ResumeWatcher(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

signals:
    void resumed();

private slots:
    void OnPrepareForSleep(bool sleeping);
};

} // namespace shell
