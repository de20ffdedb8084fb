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

class NetworkUtilities {
public:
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

    static constexpr int DefaultPort = 8080;
    static constexpr int ReceiveBufferSize = 16384;
    static constexpr int ConnectTimeoutInMs = 2000;
    static constexpr int ReplyTimeoutInMs = 5000;

    // Command texts; the empty text for values outside the enumerations and
    // for UpWiFi without a parameter.
    static QString CommandText(KestrelCommandWithReply command, int sendDataSize = 0);
    static QString CommandText(KestrelCommandNoReply command, const QString& parameter = QString());
    static bool IsCommandReplyValid(const QString& reply, KestrelCommandWithReply command);
    static QString GetMachineCuttingStartModeCommand(int mode);
    static int EstimateDataTransferringTimeInMilliSeconds(int byteCount) { return byteCount / 5 + 4000; }
    static QString CleanUpPltData(const QString& plotText);

    // Direct-socket operations: each opens its own client to the cutter.
    static QCoro::Task<std::unique_ptr<QTcpSocket>> CreateTcpClientOrTimeout(QString serverAddress, int port,
                                                                             int receiveBufferSize, int timeoutInMs);
    static QCoro::Task<std::pair<bool, std::optional<QByteArray>>> SendBytesToTcpServer(
        QString address, int port, QByteArray bytes, bool readReply, int replyTimeoutInMs);
    static QCoro::Task<QString> SendCommandOverTCPIPAsyncWithReply(QString address, int port,
                                                                  KestrelCommandWithReply command, int size);
    static QCoro::Task<bool> SendCommandOverTCPIPAsyncNoReply(QString address, int port, KestrelCommandNoReply command);
    static QCoro::Task<bool> SetMachineCuttingStartMode(QString address, int mode);
    static QCoro::Task<bool> InformKestrelOnComingData(QString address, int port, int size);
    static QCoro::Task<int> QueryKestrelMachineReceivedDataCountAsync(int size, QString address, int port);
    static QCoro::Task<ProcessedCuttingData> QueryKestrelMachineProcessedDataCountAsync(int size, QString address, int port);
    static QCoro::Task<MachineStatus> QueryCutterStatus(QString address, int byteCount);

    // Writes the text one byte per character; with a time-out, reads once and
    // gives what arrived as ASCII (none when nothing came in time).
    static QCoro::Task<std::optional<QString>> SendTextToNetworkStreamObtainReply(QTcpSocket* stream, QString text,
                                                                                  int bufferSize,
                                                                                  std::optional<int> replyTimeoutInMs);

    // Block sender: one plot at a time, announced and streamed over a kept
    // connection; a progress timer follows the cutter's received count and,
    // when it stalls, reconnects and sends the rest.
    static constexpr int DateTransferProgressCheckDelayInMilliseconds = 2000;
    static constexpr int connectionBrokenThreshold = 10; // seconds
    static QCoro::Task<bool> SendTextBlockToKestrelOverTCPIPAsyncAutoResume(QString address, int port, QString plotText);
    // The received count of the block under way, over its own connection
    // first; -1 when no block is under way or the query failed.
    static QCoro::Task<int> QueryKestrelMachineReceivedDataCountAsync();
    static void StartTransferProgressTimer();
    static void StopTransferProgressTimer();
    static QCoro::Task<> OnDataTransferProgressTimerElapsed();
    // The counts the cutter reported while they grew, for the block under way.
    static QList<int> ReceivedDataReporting();

    // Wi-Fi credentials: UTF-8 bytes of the SSID as characters, "," escaped.
    // An unpaired surrogate gives nullopt and `error` says why.
    static std::optional<QString> GetEscapedSSID(const QString& ssid, QString* error = nullptr);
    static QString GetEscapedPassword(const QString& password);

    // The platform's Wi-Fi connector, as the platform head registered it.
    static void SetWifiConnector(std::shared_ptr<IWifiConnector> connector);
    static std::shared_ptr<IWifiConnector> WifiConnector();
    static QCoro::Task<bool> ConnectWifi(QString ssid, QString password);
    static QCoro::Task<bool> IsDeviceOnDesiredNetworkAsync(QString ssid);
    // These two need a registered connector: without one they give an empty list.
    static QCoro::Task<QStringList> GetAvailableWiFiNetworksAsync2GHzOnly();
    static QCoro::Task<QStringList> GetConnectedWiFiSSIDsAsync();
    static void ReleaseNetworkBinding();

private:
    // The two numbers of ";RCMD=20,a,b;" (from the tenth character to before the last).
    static std::optional<QStringList> SplitCountReply(const QString& reply, int from);
    // The first number of a received-count reply; -1 for any other shape.
    static int ReceivedCountOf(const QString& reply);
};

} // namespace cutter
