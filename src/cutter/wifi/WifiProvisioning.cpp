#include "cutter/wifi/WifiProvisioning.h"

#include "cutter/CutterConnectionExtensions.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "cutter/wifi/SetWiFiEncrypted.h"
#include "cutter/wifi/WifiCredentialText.h"

namespace cutter {

namespace {
// Marks the sends of a credential hand-over as secret for its length.
class SecretSends {
public:
    explicit SecretSends(ICutterConnection& connection) : m_connection(connection) { m_connection.SetSendsAreSecret(true); }
    ~SecretSends() { m_connection.SetSendsAreSecret(false); }
    SecretSends(const SecretSends&) = delete;
    SecretSends& operator=(const SecretSends&) = delete;

private:
    ICutterConnection& m_connection;
};

QByteArray AsciiBytes(const QString& text) { return text.toLatin1(); }
} // namespace

std::optional<QByteArray> WifiProvisioning::CredentialBytes(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit > 0xFF)
            return std::nullopt;
        bytes[i] = static_cast<char>(unit);
    }
    return bytes;
}

QCoro::Task<WifiProvisioning::Result> WifiProvisioning::ChangeWiFiWithCredentialNotEncrypted(
    std::shared_ptr<ICutterConnection> connection, QString credentialText) {
    // Checked on the bytes that go out: a ";" would end the command early and
    // run the rest as cutter commands.
    const auto credential = CredentialBytes(credentialText);
    if (!credential || credential->contains(';'))
        co_return Result{false, CredentialsRefused};
    const QByteArray command = "SETWIFI=" + *credential + ';';
    SecretSends secret(*connection);
    const bool sent = co_await CutterConnectionExtensions::SendAlone(connection, command, SendTimeoutInMs);
    co_return sent ? Result{true, Success} : Result{false, FirstSendFailed};
}

QCoro::Task<WifiProvisioning::Result> WifiProvisioning::ChangeWiFiWithCredentialEncrypted(
    std::shared_ptr<ICutterConnection> connection, QString strSSIDPasswordIp, KeyAgreementTables tables) {
    const auto credential = CredentialBytes(strSSIDPasswordIp);
    if (!credential)
        co_return Result{false, CredentialsRefused};
    const auto b = SetWiFiEncrypted::GenerateAppSecret_b();
    if (!b)
        co_return Result{false, NoSecret};
    // The three messages form one exchange: nobody else may read the reply.
    auto guard = co_await connection->ExchangeMutex().lock();
    const QString announce = QStringLiteral("SETWIFI=%1;").arg(credential->size() + SetWiFiEncrypted::PASS_LEN);
    const bool announced = co_await connection->SendBytes(AsciiBytes(announce), SendTimeoutInMs);
    if (!announced)
        co_return Result{false, FirstSendFailed};
    const auto reply = co_await connection->RecvBytes(RecvTimeoutInMs);
    if (!reply)
        co_return Result{false, NoReply};
    const auto A = SetWiFiEncrypted::ObtainAfromMachineReply(*reply).second;
    if (!A)
        co_return Result{false, NoPublicValue};
    const auto s = SetWiFiEncrypted::CalculateCommonEncryptKey_s(*A, *b, tables);
    const QByteArray cipher = SetWiFiEncrypted::EncryptedSSIDPasswordIp(*credential, s);
    const QByteArray B = SetWiFiEncrypted::ToBytes(SetWiFiEncrypted::GenerateAPPtoMachine_B(*b, tables));
    SecretSends secret(*connection);
    const bool payloadSent = co_await connection->SendBytes(SetWiFiEncrypted::Combine(cipher, B), PayloadTimeoutInMs);
    if (!payloadSent)
        co_return Result{false, PayloadSendFailed};
    co_return Result{true, Success};
}

bool WifiProvisioning::MacMatchesAccessPoint(const QString& mac, const QString& accessPointName) {
    QString digits = mac;
    digits.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    if (digits.size() < 4)
        return false;
    return accessPointName.compare(QStringLiteral("pavonis_") + digits.right(4), Qt::CaseInsensitive) == 0;
}

QCoro::Task<WifiProvisioning::Outcome> WifiProvisioning::HandOver(Request request, const ReachableDevices& devices,
                                                                  KeyAgreementTables tables) {
    const WifiCredentialText text = request.encrypted
        ? WifiCredentialText::Encrypted(request.ssid, request.password, request.addressSection)
        : WifiCredentialText::Plain(request.ssid, request.password, request.addressSection);
    if (!text.text)
        co_return Outcome{{false, CredentialsRefused}, text.refusal, text.detail};

    bool chosen = true;
    if (!request.accessPointName.isEmpty()) {
        // A cutter that identifies itself but reports no MAC address (the
        // 16-inch head may not) cannot be matched and is taken as the one.
        const auto identity = co_await devices.CheckHostIsKestrelMachine(request.host, true);
        chosen = identity && (!identity->first || MacMatchesAccessPoint(*identity->first, request.accessPointName));
    }
    const auto connection = co_await CutterConnectionFactory::MakeTCPIPConnection(request.host);
    Outcome outcome{{false, NoConnection}, WifiCredentialText::Refusal::None, QString()};
    if (!connection)
        co_return outcome;
    if (!connection->IsValidAndOpen()) {
        // Nothing listens there.
    } else if (!chosen) {
        outcome.result = {false, NotTheChosenCutter};
    } else {
        const auto check = co_await CutterConnectionExtensions::SendRecvCmd(
            connection, std::make_shared<KestrelCommand_RSVER>(), VersionCheckTimeoutInMs, VersionCheckTimeoutInMs);
        // Not a conditional expression: g++ 12 runs both awaits of one.
        if (!check.first)
            outcome.result = {false, NoAnswer};
        else if (request.encrypted)
            outcome.result = co_await ChangeWiFiWithCredentialEncrypted(connection, *text.text, tables);
        else
            outcome.result = co_await ChangeWiFiWithCredentialNotEncrypted(connection, *text.text);
    }
    connection->Close();
    co_return outcome;
}

} // namespace cutter
