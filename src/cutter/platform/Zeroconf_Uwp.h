#pragma once
// mDNS / DNS-SD through the Avahi daemon (Avahi client library on the
// system D-Bus). Each attempt browses and resolves on a worker thread for
// the listening time; attempts repeat after a pause until hosts are found.
#include "cutter/discovery/IZeroconf.h"

namespace cutter {

class Zeroconf_Uwp : public IZeroconf {
public:
    static constexpr int DefaultRetries = 5;
    static constexpr int DelayBetweenAttemptsInMs = 2000;
    static constexpr int DefaultListeningTimeInMs = 2000;

    explicit Zeroconf_Uwp(int listeningTimeInMs = DefaultListeningTimeInMs) : m_listeningTimeInMs(listeningTimeInMs) {}

    bool IsSupportedByDevice() override { return true; }
    // "_name._tcp.local." style types; (failed, empty) when the daemon cannot be reached.
    QCoro::Task<std::pair<ZeroconfStatus, Hosts>> ResolveAsync(QString protocol, std::optional<int> retries = std::nullopt) override;

    // One attempt, blocking for the listening time; nullopt when the daemon cannot be reached.
    static std::optional<Hosts> BrowseOnce(const QString& protocol, int listeningTimeInMs);

private:
    int m_listeningTimeInMs;
};

} // namespace cutter
