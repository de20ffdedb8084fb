#pragma once
// Announces the simulated cutter through the Avahi daemon as a cutter
// announces itself: its name as the service instance of the cutters' DNS-SD
// type, port 8080, and an address record of its own. Only loopback addresses
// are announced, on the loopback interface alone, so nothing reaches a real
// network.
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/simple-watch.h>

#include <functional>

namespace cuttersim {

class Announcement : public QObject {
public:
    static constexpr const char* ServiceType = "_pavonis-cutter._tcp";

    // `report` gets one line per event ("announced as …", or why not).
    Announcement(QString name, QHostAddress address, quint16 port, std::function<void(const QString&)> report,
                 QObject* parent = nullptr);
    ~Announcement() override;

    // False when nothing can be announced (no daemon, not a loopback address); reported either way.
    bool start();
    // The instance name in use: another one when the first was taken.
    QString name() const { return m_name; }
    bool isEstablished() const { return m_established; }

private:
    static void clientChanged(AvahiClient* client, AvahiClientState state, void* self);
    static void groupChanged(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self);
    void publish();
    void takeAlternativeName();

    QString m_name;
    QHostAddress m_address;
    quint16 m_port;
    std::function<void(const QString&)> m_report;
    AvahiSimplePoll* m_poll = nullptr;
    AvahiClient* m_client = nullptr;
    AvahiEntryGroup* m_group = nullptr;
    QTimer m_pump;
    bool m_established = false;
};

} // namespace cuttersim
