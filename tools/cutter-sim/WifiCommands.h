#pragma once
// The simulated cutter's Wi-Fi commands: the plain and the encrypted
// "SETWIFI=", whose credentials are recorded (never used), and "UPWIFI=",
// whose address is recorded and never fetched. Also the older command
// layer's forms that the engine does not know.
#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace cuttersim {

class SimulatorEngine;

struct WifiCredentials {
    bool encrypted = false;
    QByteArray ssid;     // bytes as sent, "\," unescaped
    QByteArray security; // plain form only
    QByteArray password;
    QByteArray addressSection;
};

class WifiCommands {
public:
    // The key agreement's moduli and bases; they must match the application's.
    std::array<std::uint8_t, 32> moduli{};
    std::array<std::uint8_t, 32> bases{};
    // Bytes of the public value in the reply (32 unless a short reply is wanted).
    int publicValueLength = 32;
    QByteArray replyText = "SETWIFI=OK;";
    // Runs once credentials were recorded, in either form.
    std::function<void()> onCredentials;
    // Also runs for every credentials recorded, with them (kept across runs).
    std::function<void(const WifiCredentials&)> onRecorded;

    const std::vector<WifiCredentials>& credentials() const { return m_credentials; }
    const QList<QByteArray>& upgradeAddresses() const { return m_upgradeAddresses; }

    // True when the command was one of these; replies are appended.
    bool handleCommand(SimulatorEngine& engine, int connection, QByteArrayView command, QList<QByteArray>& replies);
    // While an encrypted payload is due on the connection, takes its bytes
    // from `bytes` at `from`; gives where the command stream resumes.
    qsizetype takePayload(int connection, const QByteArray& bytes, qsizetype from);
    void connectionClosed(int connection) { m_pending.erase(connection); }

    // Fields split at unescaped ",", "\," turned into ",".
    static QList<QByteArray> splitFields(const QByteArray& text);

private:
    struct PendingPayload {
        qsizetype expected = 0;
        QByteArray bytes;
        std::array<std::uint8_t, 32> secret{};
    };

    void announce(int connection, qsizetype length, QList<QByteArray>& replies);
    void finishPayload(const PendingPayload& payload);
    void record(WifiCredentials credentials);
    static bool handleOlderLayer(SimulatorEngine& engine, QByteArrayView command, QList<QByteArray>& replies);

    std::map<int, PendingPayload> m_pending;
    std::vector<WifiCredentials> m_credentials;
    QList<QByteArray> m_upgradeAddresses;
};

} // namespace cuttersim
