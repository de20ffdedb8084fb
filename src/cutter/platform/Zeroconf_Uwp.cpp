#include "cutter/platform/Zeroconf_Uwp.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>
#include <avahi-common/timeval.h>

#include <chrono>
#include <memory>

namespace cutter {

namespace {
struct Browse {
    AvahiSimplePoll* poll = nullptr;
    AvahiClient* client = nullptr;
    IZeroconf::Hosts hosts;
    int pendingResolvers = 0;
};

void resolved(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char* name,
              const char*, const char*, const char*, const AvahiAddress* address, uint16_t, AvahiStringList*,
              AvahiLookupResultFlags, void* userdata) {
    auto* browse = static_cast<Browse*>(userdata);
    if (event == AVAHI_RESOLVER_FOUND && address) {
        char text[AVAHI_ADDRESS_STR_MAX];
        avahi_address_snprint(text, sizeof text, address);
        const QPair<QString, QString> host{QString::fromLatin1(text), QString::fromUtf8(name)};
        if (!browse->hosts.contains(host))
            browse->hosts.append(host);
    }
    --browse->pendingResolvers;
    avahi_service_resolver_free(resolver);
}

void browsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
             const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* userdata) {
    auto* browse = static_cast<Browse*>(userdata);
    if (event != AVAHI_BROWSER_NEW)
        return;
    if (avahi_service_resolver_new(browse->client, interface, protocol, name, type, domain, AVAHI_PROTO_INET,
                                   AvahiLookupFlags(0), resolved, browse))
        ++browse->pendingResolvers;
}

// "_pavonis-cutter._tcp.local." -> ("_pavonis-cutter._tcp", "local")
std::pair<QByteArray, QByteArray> typeAndDomain(QString protocol) {
    if (protocol.endsWith(QLatin1Char('.')))
        protocol.chop(1);
    const qsizetype tcp = protocol.indexOf(QLatin1String("._tcp"));
    const qsizetype udp = protocol.indexOf(QLatin1String("._udp"));
    const qsizetype end = (tcp >= 0 ? tcp : udp) + 5;
    if (end < 5 || end >= protocol.size())
        return {protocol.toUtf8(), QByteArray("local")};
    return {protocol.left(end).toUtf8(), protocol.mid(end + 1).toUtf8()};
}
} // namespace

std::optional<IZeroconf::Hosts> Zeroconf_Uwp::BrowseOnce(const QString& protocol, int listeningTimeInMs) {
    Browse browse;
    std::unique_ptr<AvahiSimplePoll, void (*)(AvahiSimplePoll*)> poll(avahi_simple_poll_new(), avahi_simple_poll_free);
    if (!poll)
        return std::nullopt;
    browse.poll = poll.get();
    int error = 0;
    std::unique_ptr<AvahiClient, void (*)(AvahiClient*)> client(
        avahi_client_new(avahi_simple_poll_get(poll.get()), AvahiClientFlags(0), nullptr, nullptr, &error), avahi_client_free);
    if (!client) {
        std::fprintf(stdout, "avahi client: %s\n", avahi_strerror(error));
        return std::nullopt;
    }
    browse.client = client.get();
    const auto [type, domain] = typeAndDomain(protocol);
    if (!avahi_service_browser_new(client.get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, type.constData(), domain.constData(),
                                   AvahiLookupFlags(0), browsed, &browse)) {
        std::fprintf(stdout, "avahi browser: %s\n", avahi_strerror(avahi_client_errno(client.get())));
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(listeningTimeInMs);
    // Listen for the whole time, then let started resolutions finish (at most as long again).
    while (std::chrono::steady_clock::now() < deadline + (browse.pendingResolvers > 0 ? std::chrono::milliseconds(listeningTimeInMs)
                                                                                      : std::chrono::milliseconds(0))) {
        if (avahi_simple_poll_iterate(poll.get(), 50) != 0)
            break;
    }
    // Freeing the client frees its browsers and any resolver still running.
    return browse.hosts;
}

QCoro::Task<std::pair<ZeroconfStatus, IZeroconf::Hosts>> Zeroconf_Uwp::ResolveAsync(QString protocol, std::optional<int> retries) {
    const int attempts = std::max(1, retries.value_or(DefaultRetries));
    const int listening = m_listeningTimeInMs;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(DelayBetweenAttemptsInMs));
        // The future is a named variable: a temporary inside the await
        // expression is destroyed twice by g++ 12.
        QFuture<std::optional<Hosts>> browsing = QtConcurrent::run(&Zeroconf_Uwp::BrowseOnce, protocol, listening);
        std::optional<Hosts> hosts = co_await browsing;
        if (!hosts)
            co_return std::pair{ZeroconfStatus::failed, Hosts()};
        if (!hosts->isEmpty())
            co_return std::pair{ZeroconfStatus::ok, std::move(*hosts)};
    }
    co_return std::pair{ZeroconfStatus::ok, Hosts()};
}

} // namespace cutter
