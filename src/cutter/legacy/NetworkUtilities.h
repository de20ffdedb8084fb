#pragma once
// The older, enumeration-driven command layer: fixed command texts, reply
// checks, and operations that open their own TCP connection per command.
// Also the escaping of Wi-Fi credentials and the entry points to the
// platform's Wi-Fi connector.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

class QTcpSocket;

namespace cutter {

class IWifiConnector;

namespace NetworkUtilities {

enum class KestrelCommandNoReply { PauseResume = 0, Cancel = 1, MoveToOrigin = 2, Start = 3, UpWiFi = 4 };
enum class KestrelCommandWithReply {
    HardwareVersion = 0,
    SoftwareVersion = 1,
    MACAddress = 2,
    FindMachineStatus = 3,
    GetReadyForIncomingData = 4,
    ReportReceivedDataCount = 5,
    ReportCuttingProgress = 6,
    CheckMaterialLoadingStatus = 7,
    LoadMaterialWithButton = 8,
    LoadMaterialImmediately = 9,
    UnloadMaterialImmediately = 10,
};
enum class MachineCuttingStartMode {
    AutoStartWhileRecievingData = 0,
    AutoStartAfterRecievingData = 1,
    ManualStartAfterRecievingData = 2,
};
enum class MachineModel { Unknown = 0, Model12Inch = 1, Model24Inch = 2 };

struct MachineStatus {
    bool isResponding = false;
    bool isReceivingData = false;
    int receivdDataPercentage = 0;
    bool isCutting = false;
    bool isCuttingPaused = false;
    int cuttingPercentage = 0;

    bool IsTransferringData() const { return isReceivingData && receivdDataPercentage != 100; }
    bool IsIdleAndHasFinishedSendAndCut() const { return isResponding && !IsTransferringData() && !isCutting; }
    bool CanPause() const { return isCutting && !isCuttingPaused; }
    bool CanResume() const { return isCutting && isCuttingPaused; }
    bool CanCancel() const { return isCutting; }
};
struct ProcessedCuttingData {
    int processedDataBytes = -1;
    int recievedDataBytes = -1;
};

inline constexpr int DefaultPort = 8080;
inline constexpr int ReceiveBufferSize = 16384;
inline constexpr int ConnectTimeoutInMs = 2000;
inline constexpr int ReplyTimeoutInMs = 5000;

// Command texts; the empty text for values outside the enumerations and
// for UpWiFi without a parameter.
QString CommandText(KestrelCommandWithReply command, int sendDataSize = 0);
QString CommandText(KestrelCommandNoReply command, const QString& parameter = QString());
bool IsCommandReplyValid(const QString& reply, KestrelCommandWithReply command);
QString GetMachineCuttingStartModeCommand(int mode);
inline int EstimateDataTransferringTimeInMilliSeconds(int byteCount) { return byteCount / 5 + 4000; }
QString CleanUpPltData(const QString& plotText);

// Direct-socket operations: each opens its own client to the cutter.
QCoro::Task<std::unique_ptr<QTcpSocket>> CreateTcpClientOrTimeout(QString serverAddress, int port,
                                                                  int receiveBufferSize, int timeoutInMs);
QCoro::Task<std::pair<bool, std::optional<QByteArray>>> SendBytesToTcpServer(
    QString address, int port, QByteArray bytes, bool readReply, int replyTimeoutInMs);
QCoro::Task<QString> SendCommandOverTCPIPAsyncWithReply(QString address, int port,
                                                        KestrelCommandWithReply command, int size);
QCoro::Task<bool> SendCommandOverTCPIPAsyncNoReply(QString address, int port, KestrelCommandNoReply command);
QCoro::Task<bool> SetMachineCuttingStartMode(QString address, int mode);
QCoro::Task<bool> InformKestrelOnComingData(QString address, int port, int size);
QCoro::Task<int> QueryKestrelMachineReceivedDataCountAsync(int size, QString address, int port);
QCoro::Task<ProcessedCuttingData> QueryKestrelMachineProcessedDataCountAsync(int size, QString address, int port);
QCoro::Task<MachineStatus> QueryCutterStatus(QString address, int byteCount);

// Writes the text one byte per character; with a time-out, reads once and
// gives what arrived as ASCII (none when nothing came in time).
QCoro::Task<std::optional<QString>> SendTextToNetworkStreamObtainReply(QTcpSocket* stream, QString text,
                                                                       int bufferSize,
                                                                       std::optional<int> replyTimeoutInMs);

// Block sender: one plot at a time, announced and streamed over a kept
// connection; a progress timer follows the cutter's received count and,
// when it stalls, reconnects and sends the rest.
inline constexpr int DateTransferProgressCheckDelayInMilliseconds = 2000;
inline constexpr int connectionBrokenThreshold = 10; // seconds
QCoro::Task<bool> SendTextBlockToKestrelOverTCPIPAsyncAutoResume(QString address, int port, QString plotText);
// The received count of the block under way, over its own connection
// first; -1 when no block is under way or the query failed.
QCoro::Task<int> QueryKestrelMachineReceivedDataCountAsync();
void StartTransferProgressTimer();
void StopTransferProgressTimer();
QCoro::Task<> OnDataTransferProgressTimerElapsed();
// The counts the cutter reported while they grew, for the block under way.
QList<int> ReceivedDataReporting();

// Wi-Fi credentials: UTF-8 bytes of the SSID as characters, "," escaped.
// An unpaired surrogate gives nullopt and `error` says why.
std::optional<QString> GetEscapedSSID(const QString& ssid, QString* error = nullptr);
QString GetEscapedPassword(const QString& password);

// The platform's Wi-Fi connector, as the platform head registered it.
void SetWifiConnector(std::shared_ptr<IWifiConnector> connector);
std::shared_ptr<IWifiConnector> WifiConnector();
QCoro::Task<bool> ConnectWifi(QString ssid, QString password);
QCoro::Task<bool> IsDeviceOnDesiredNetworkAsync(QString ssid);
// These two need a registered connector: without one they give an empty list.
QCoro::Task<QStringList> GetAvailableWiFiNetworksAsync2GHzOnly();
QCoro::Task<QStringList> GetConnectedWiFiSSIDsAsync();
void ReleaseNetworkBinding();

// The first number of a received-count reply, from 0 to `total`; -1 for any
// other shape or number (a count the block sender resent from would lose or
// repeat part of the plot).
int ReceivedCountOf(const QString& reply, int total);

} // namespace NetworkUtilities

} // namespace cutter
