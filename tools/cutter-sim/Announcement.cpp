#include "Announcement.h"

#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

#include <arpa/inet.h>
#include <net/if.h>

namespace cuttersim {

namespace {
// The address record's host: the instance name as a DNS label.
QByteArray HostNameOf(const QString& name) {
    QByteArray host;
    for (const QChar c : name.toLower())
        host += (c.isLetterOrNumber() && c.unicode() < 128) ? char(c.unicode()) : '-';
    return host + ".local";
}
} // namespace

Announcement::Announcement(QString name, QHostAddress address, quint16 port, std::function<void(const QString&)> report,
                           QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_address(std::move(address)), m_port(port), m_report(std::move(report)) {
    // The daemon's answers arrive on the poll's sockets; a short pump keeps them moving in Qt's loop.
    m_pump.setInterval(50);
    connect(&m_pump, &QTimer::timeout, this, [this] {
        if (m_poll)
            avahi_simple_poll_iterate(m_poll, 0);
    });
}

Announcement::~Announcement() {
    if (m_client)
        avahi_client_free(m_client); // frees the entry group: the daemon withdraws the records
    if (m_poll)
        avahi_simple_poll_free(m_poll);
}

bool Announcement::start() {
    if (!m_address.isLoopback() || m_address.protocol() != QAbstractSocket::IPv4Protocol) {
        m_report(QStringLiteral("not announced: only a loopback IPv4 address is announced"));
        return false;
    }
    m_poll = avahi_simple_poll_new();
    int error = 0;
    m_client = avahi_client_new(avahi_simple_poll_get(m_poll), AvahiClientFlags(0),
                                &Announcement::clientChanged, this, &error);
    if (!m_client) {
        m_report(QStringLiteral("not announced: avahi client: %1").arg(QString::fromUtf8(avahi_strerror(error))));
        return false;
    }
    m_pump.start();
    return true;
}

void Announcement::clientChanged(AvahiClient* client, AvahiClientState state, void* self) {
    auto* announcement = static_cast<Announcement*>(self);
    announcement->m_client = client; // the callback may run inside avahi_client_new
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        announcement->publish();
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        if (announcement->m_group)
            avahi_entry_group_reset(announcement->m_group);
        break;
    case AVAHI_CLIENT_FAILURE:
        announcement->m_report(QStringLiteral("announcement ended: avahi client: %1")
                                   .arg(QString::fromUtf8(avahi_strerror(avahi_client_errno(client)))));
        break;
    default:
        break;
    }
}

void Announcement::groupChanged(AvahiEntryGroup*, AvahiEntryGroupState state, void* self) {
    auto* announcement = static_cast<Announcement*>(self);
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        announcement->m_established = true;
        announcement->m_report(QStringLiteral("announced as \"%1\" (%2)").arg(announcement->m_name, QLatin1String(ServiceType)));
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:
        announcement->takeAlternativeName();
        announcement->publish();
        break;
    case AVAHI_ENTRY_GROUP_FAILURE:
        announcement->m_report(QStringLiteral("not announced: avahi: %1")
                                   .arg(QString::fromUtf8(avahi_strerror(avahi_client_errno(announcement->m_client)))));
        break;
    default:
        break;
    }
}

void Announcement::takeAlternativeName() {
    char* alternative = avahi_alternative_service_name(m_name.toUtf8().constData());
    m_name = QString::fromUtf8(alternative);
    avahi_free(alternative);
}

void Announcement::publish() {
    m_established = false;
    if (!m_group)
        m_group = avahi_entry_group_new(m_client, &Announcement::groupChanged, this);
    else
        avahi_entry_group_reset(m_group);
    if (!m_group) {
        m_report(QStringLiteral("not announced: avahi: %1").arg(QString::fromUtf8(avahi_strerror(avahi_client_errno(m_client)))));
        return;
    }
    const int loopback = int(if_nametoindex("lo"));
    if (loopback <= 0) {
        m_report(QStringLiteral("not announced: no loopback interface"));
        return;
    }
    const QByteArray host = HostNameOf(m_name);
    AvahiAddress address{};
    address.proto = AVAHI_PROTO_INET;
    address.data.ipv4.address = htonl(m_address.toIPv4Address());
    int error = avahi_entry_group_add_address(m_group, loopback, AVAHI_PROTO_INET, AVAHI_PUBLISH_NO_REVERSE,
                                              host.constData(), &address);
    if (error == AVAHI_OK)
        error = avahi_entry_group_add_service(m_group, loopback, AVAHI_PROTO_INET, AvahiPublishFlags(0),
                                              m_name.toUtf8().constData(), ServiceType, nullptr, host.constData(),
                                              m_port, nullptr);
    if (error == AVAHI_ERR_COLLISION) {
        takeAlternativeName();
        publish();
        return;
    }
    if (error == AVAHI_OK)
        error = avahi_entry_group_commit(m_group);
    if (error != AVAHI_OK)
        m_report(QStringLiteral("not announced: avahi: %1").arg(QString::fromUtf8(avahi_strerror(error))));
}

} // namespace cuttersim
