#include "cutter/discovery/ReachableDevices.h"

#include "cutter/CutterConnectionExtensions.h"
#include "cutter/Utilities.h"
#include "cutter/commands/KestrelCommand_GETMAC.h"
#include "cutter/commands/KestrelCommand_RHVER.h"
#include "cutter/commands/KestrelCommand_RPGHEAD.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/discovery/ProducerConsumer.h"
#include "cutter/discovery/TcpReachabilityProbe.h"
#include "cutter/legacy/CutterConnectionExtensions2.h"
#include "cutter/tcp/CutterConnectionFactory.h"

#include <QCoro/QCoroSignal>

#include <cstdio>

namespace cutter {

namespace {
QString prefixOf(const QString& address) {
    return address.left(address.lastIndexOf(QLatin1Char('.')));
}

void writeLine(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
}

// A TCP connect to port 8080 within the time-out; the connection is closed at once.
QCoro::Task<bool> connects(QString host, int timeoutInMs, std::shared_ptr<CollectCancellationBool> cancellation) {
    if (cancellation && cancellation->b)
        co_return false;
    TcpReachabilityProbe probe;
    probe.start(host, CutterConnectionFactory::port_number, timeoutInMs);
    if (probe.isFinished())
        co_return probe.reachable();
    const bool reachable = co_await qCoro(&probe, &TcpReachabilityProbe::finished);
    co_return reachable;
}

std::optional<CraftingMachineSize> sizeOfHead(const KestrelCommandResponse& reply) {
    if (!reply.specialResponse)
        return std::nullopt;
    switch (*reply.specialResponse) {
    case KestrelCommandResponseType::pghead_12inch_PGDIYA:
        return CraftingMachineSize::_12inch;
    case KestrelCommandResponseType::pghead_24inch_PGSFSLQB:
        return CraftingMachineSize::_24inch;
    case KestrelCommandResponseType::pghead_c16inch_PGKESTL:
        return CraftingMachineSize::_c16inch;
    default:
        return std::nullopt;
    }
}
} // namespace

ReachableDevices::ReachableDevices(std::shared_ptr<INetworkPlatform> platform, DiscoverySettings settings)
    : m_platform(std::move(platform)), m_settings(std::move(settings)) {}

QList<WirelessNetworkInterface> ReachableDevices::ObtainWirelessNetworkInterfaces() const {
    QList<WirelessNetworkInterface> interfaces;
    const auto adapters = m_platform ? m_platform->Adapters() : std::nullopt;
    if (!adapters)
        return interfaces;
    if (adapters->isEmpty()) {
        writeLine(QStringLiteral("  No network interfaces found."));
        return interfaces;
    }
    for (const NetworkAdapter& adapter : *adapters) {
        if (!adapter.isWireless)
            continue;
        // Every entry of an adapter carries its last IPv4 address.
        for (qsizetype i = 0; i < adapter.ipv4Addresses.size(); ++i)
            interfaces.append({adapter.physicalAddress, adapter.ipv4Addresses.last()});
    }
    return interfaces;
}

QString ReachableDevices::FindCurrentDeviceIP() const {
    const auto interfaces = ObtainWirelessNetworkInterfaces();
    return interfaces.isEmpty() ? QString(QLatin1String("")) : interfaces.first().ipv4;
}

QString ReachableDevices::GetCutterNewAddress(const QString& lastIpSection) const {
    const QString current = FindCurrentDeviceIP();
    return current.isEmpty() ? current : prefixOf(current) + QLatin1Char('.') + lastIpSection;
}

QString ReachableDevices::FindCutterAccessPointAddress() const {
    const QString current = FindCurrentDeviceIP();
    const QString defaultNetwork = prefixOf(m_settings.defaultAccessPointAddress) + QLatin1Char('.');
    if (current.isEmpty() || current.startsWith(defaultNetwork))
        return m_settings.defaultAccessPointAddress;
    return prefixOf(current) + QStringLiteral(".254");
}

bool ReachableDevices::HasInternetOrLocalConnection() const {
    if (!m_platform)
        return false;
    const NetworkAccessLevel level = m_platform->AccessLevel();
    return level == NetworkAccessLevel::localOnly || level == NetworkAccessLevel::internet;
}

bool ReachableDevices::IsActiveWiFiConnection() const {
    return m_platform && m_platform->IsWiFiProfileActive();
}

QCoro::Task<ConnectionTest> ReachableDevices::TestKestrelMachineConnectionAsync(QString host) const {
    const bool reachable = co_await connects(host, m_settings.reachabilityTimeoutInMs, nullptr);
    co_return ConnectionTest{host, reachable};
}

QCoro::Task<bool> ReachableDevices::IsKestrelMachineReachable(QString host) const {
    if (!Utilities::ValidateIPv4(host))
        co_return false;
    const ConnectionTest test = co_await TestKestrelMachineConnectionAsync(host);
    co_return test.reachable;
}

QCoro::Task<bool> ReachableDevices::IsKestrelMachineReachableWithWifiAsync(QString host) const {
    if (!HasInternetOrLocalConnection() || !IsActiveWiFiConnection())
        co_return false;
    co_return co_await IsKestrelMachineReachable(host);
}

QCoro::Task<ReachableDevices::Identification> ReachableDevices::CheckHostIsKestrelMachine(QString host,
                                                                                          bool fullMachineInfoTest) const {
    const auto connection = co_await CutterConnectionFactory::MakeTCPIPConnection(host);
    const int timeout = m_settings.exchangeTimeoutInMs;
    const auto ask = [&connection, timeout](std::shared_ptr<const KestrelCommand> command) {
        return CutterConnectionExtensions::SendRecvCmd(connection, std::move(command), timeout, timeout);
    };
    Identification result;
    if (fullMachineInfoTest) {
        const auto head = co_await ask(std::make_shared<KestrelCommand_RPGHEAD>());
        const auto size = head.second ? sizeOfHead(*head.second) : std::nullopt;
        if (size) {
            const auto mac = co_await ask(std::make_shared<detail::KestrelCommand_GETMAC>());
            std::optional<QString> macText;
            if (mac.second && mac.second->StringArgs && !mac.second->StringArgs->isEmpty())
                macText = mac.second->StringArgs->first();
            result.emplace(macText, *size);
        }
    } else {
        // Awaits stay out of conditions: g++ 12 mishandles them there.
        const auto software = co_await ask(std::make_shared<KestrelCommand_RSVER>());
        if (software.first) {
            const auto hardware = co_await ask(std::make_shared<KestrelCommand_RHVER>());
            if (hardware.first)
                result.emplace(std::nullopt, CraftingMachineSize::unknown);
        }
    }
    connection->Close();
    co_return result;
}

QCoro::Task<QString> ReachableDevices::GetMacAddressOfEndPoint(QString address) const {
    const auto connection = co_await CutterConnectionFactory::MakeTCPIPConnection(address);
    const auto reply = co_await CutterConnectionExtensions2::SendCommandWithResponseAsync(
        connection, NetworkUtilities::KestrelCommandWithReply::MACAddress);
    if (!reply || !reply->startsWith(QLatin1String("MAC=")))
        co_return QString(QLatin1String(""));
    co_return reply->mid(4, reply->size() - 5);
}

QCoro::Task<QString> ReachableDevices::FindCutterAt(QString address) const {
    const bool reachable = co_await IsKestrelMachineReachableWithWifiAsync(address);
    if (!reachable)
        co_return QString(QLatin1String(""));
    const Identification identification = co_await CheckHostIsKestrelMachine(address, false);
    co_return identification ? address : QString(QLatin1String(""));
}

QCoro::Task<QString> ReachableDevices::FindKestrelterAtDefaultAddress() const {
    return FindCutterAt(FindCutterAccessPointAddress());
}

QCoro::Task<QString> ReachableDevices::FindKestrelterAtDesiredAddress(QString lastIpSection) const {
    const QString address = GetCutterNewAddress(lastIpSection);
    if (address.isEmpty())
        co_return address;
    co_return co_await FindCutterAt(address);
}

QStringList ReachableDevices::GetTestListOfSubnetIps(const QString& currentIp) {
    QStringList candidates;
    if (!Utilities::ValidateIPv4(currentIp))
        return candidates;
    const QString prefix = prefixOf(currentIp);
    for (int n = 1; n <= 254; ++n)
        candidates.append(prefix + QLatin1Char('.') + QString::number(n));
    candidates.removeAll(currentIp);
    return candidates;
}

QCoro::Task<bool> ReachableDevices::CollectReachableIps2Test(QString address,
                                                             std::shared_ptr<CollectCancellationBool> cancellationBool) const {
    return connects(std::move(address), m_settings.scanProbeTimeoutInMs, std::move(cancellationBool));
}

QCoro::AsyncGenerator<QString> ReachableDevices::CollectReachableIps2(
    QString currentDeviceIp, std::shared_ptr<CollectCancellationBool> cancellationBool) const {
    const QStringList candidates = GetTestListOfSubnetIps(currentDeviceIp);
    detail::ProducerConsumer queue;
    // Owned by this frame and destroyed before the queue: a consumer that stops
    // early aborts the probes still connecting, so no socket outlives the scan.
    std::vector<std::unique_ptr<TcpReachabilityProbe>> probes;
    probes.reserve(candidates.size());
    for (const QString& candidate : candidates) {
        if (cancellationBool && cancellationBool->b) {
            queue.Produce(std::nullopt);
            continue;
        }
        auto& probe = probes.emplace_back(std::make_unique<TcpReachabilityProbe>());
        QObject::connect(probe.get(), &TcpReachabilityProbe::finished, &queue, [&queue, candidate](bool reachable) {
            queue.Produce(reachable ? std::optional<QString>(candidate) : std::nullopt);
        });
        probe->start(candidate, CutterConnectionFactory::port_number, m_settings.scanProbeTimeoutInMs);
    }
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        auto item = co_await queue.Consume();
        if (item)
            co_yield *item;
    }
}

QCoro::Task<ReachableDevices::ScanResult> ReachableDevices::FindCutters_PortScan() const {
    ScanResult result;
    auto cancellation = std::make_shared<CollectCancellationBool>();
    auto reachable = CollectReachableIps2(FindCurrentDeviceIP(), cancellation);
    QCORO_FOREACH(const QString& address, reachable) {
        const QString mac = co_await GetMacAddressOfEndPoint(address);
        if (!mac.isEmpty()) {
            cancellation->b = true;
            result.emplace_back(address, mac);
            break;
        }
    }
    co_return result;
}

} // namespace cutter
