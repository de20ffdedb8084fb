#pragma once
// Hands the home Wi-Fi credentials to a cutter with SETWIFI, in the plain or
// the encrypted form, over an open connection the caller owns.
#include "cutter/ICutterConnection.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/wifi/KeyAgreementTables.h"
#include "cutter/wifi/WifiCredentialText.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace cutter {

namespace WifiProvisioning {

// (success, code) of one exchange.
enum Code {
    Success = 0,
    FirstSendFailed = 2,
    NoReply = 3,
    NoPublicValue = 4,
    PayloadSendFailed = 5,
    // Refused before anything was sent.
    CredentialsRefused = 6,
    NotTheChosenCutter = 7,
    NoAnswer = 8,
    // The system's random source gave no secret; nothing was sent.
    NoSecret = 9,
    NoConnection = 10,
};
using Result = std::pair<bool, int>;

struct Request {
    QString host;
    QString ssid;
    QString password;
    QString addressSection;
    bool encrypted = true;
    // The access point the user chose the cutter by ("pavonis_" and the
    // MAC address's last four hex digits); empty when found otherwise.
    QString accessPointName;
};
// The callers say a failure in the user's language: a refused credential
// text by its refusal, the other codes by the stage that failed.
struct Outcome {
    Result result{false, CredentialsRefused};
    WifiCredentialText::Refusal refusal = WifiCredentialText::Refusal::None;
    QString detail;
};

inline constexpr int SendTimeoutInMs = 3000;
inline constexpr int RecvTimeoutInMs = 3000;
inline constexpr int PayloadTimeoutInMs = 5000;
inline constexpr int VersionCheckTimeoutInMs = 1000;

QCoro::Task<Result> ChangeWiFiWithCredentialNotEncrypted(std::shared_ptr<ICutterConnection> connection,
                                                         QString credentialText);
QCoro::Task<Result> ChangeWiFiWithCredentialEncrypted(std::shared_ptr<ICutterConnection> connection,
                                                      QString strSSIDPasswordIp, KeyAgreementTables tables);

// The whole hand-over as the wizards do it: build the credential text, open
// the connection, make sure a cutter found at an access point is the one that
// access point names (by its MAC address, where it reports one), check the
// connection with a version query, then exchange.
QCoro::Task<Outcome> HandOver(Request request, const ReachableDevices& devices, KeyAgreementTables tables);

// Whether the MAC address belongs to the cutter that runs this access point.
bool MacMatchesAccessPoint(const QString& mac, const QString& accessPointName);

// The credential text travels one byte per character, so only characters
// up to U+00FF can be carried; nullopt when the text holds any other.
std::optional<QByteArray> CredentialBytes(const QString& text);

} // namespace WifiProvisioning

} // namespace cutter
