#pragma once
// The message channel's loop: registers this application as a client of the
// hub with the message types it accepts, and long-polls for the messages sent
// to it. Runs on a thread of its own with its own network manager; its waits
// keep that thread's event loop turning. Commands come from the UI thread
// through a small queue that never blocks its writer: each carries the whole
// set of accepted types, so a full queue drops the oldest.
#include "cloud/http/CloudHttpHandler.h"

#include <QCoro/QCoroTask>
#include <QMutex>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core {
template <class T>
class CompletionSource;
}

namespace cloud {

class ApiConfig;
class CloudHttpClient;
class IApi;

enum class ReceiveTypes : std::int32_t { load_embedded_design_kyx = 1 };

struct KeyValue {
    QString key;
    QString value;
};

struct MessageInfo {
    QString id;
    QString senderId;
    QString senderName;
    std::vector<KeyValue> parameters;
};

// The loop's pacing; tests shorten it.
struct ChannelTimings {
    std::chrono::milliseconds commandWait{500};
    std::chrono::milliseconds idleSleep{500};
    std::chrono::milliseconds registerFrequency{25000};
    std::chrono::milliseconds pollSpacing{3000};
    std::chrono::milliseconds pollPause{50};
    std::chrono::milliseconds httpTimeout{6000};
    // "Poll-Timeout": how long the hub may hold a poll, in seconds.
    int pollTimeoutSeconds = 5;
};

class LarkspurMessageThread final : public QObject {
    Q_OBJECT
public:
    enum class QueueMessage : std::int32_t { stopThread = 0, messageStateMayChange = 1 };
    struct Command {
        QueueMessage message = QueueMessage::messageStateMayChange;
        std::vector<ReceiveTypes> types;
    };

    static constexpr int QueueCapacity = 100;
    static constexpr const char* RuntimePlatform = "UWP";
    static constexpr const char* NAME_IN_LARKSPUR = "Larkspur App ({})";
    static constexpr const char* PRODUCT_ID_PREFIX = "LarkspurApp";
    static constexpr const char* NoParametersExpected = "no-parameters-expected";

    LarkspurMessageThread(std::shared_ptr<ApiConfig> apiConfig, ChannelTimings timings = {},
                          HttpHandlerOptions handlerOptions = {});
    ~LarkspurMessageThread() override;

    // Set before the loop starts; called on the loop's thread.
    std::function<QCoro::Task<QString>()> MeUuidGetter;
    std::shared_ptr<IApi> API;
    std::function<void(const std::vector<MessageInfo>&)> MsgHandler;

    // From any thread; never blocks.
    void Put(Command command);
    // Asks the loop to end: a stop command, and the request in flight is cut.
    void RequestStop();

    // The loop; completes after a stop command.
    QCoro::Task<> ThreadFn();

    static nlohmann::ordered_json JObjectForTypes(const std::optional<std::vector<ReceiveTypes>>& designTypes);
    // None unless the body is a JSON array of messages.
    static std::optional<std::vector<MessageInfo>> ParseMessages(const QByteArray& body);
    static QString ProductId();

    QCoro::Task<std::pair<bool, QString>> RegisterForMessages(std::optional<std::vector<ReceiveTypes>> designTypes);
    QCoro::Task<> TryGetMessages();

private:
    std::chrono::milliseconds Now() const;
    // Resumes after `duration`, or earlier when a command arrives.
    QCoro::Task<> Pause(std::chrono::milliseconds duration);
    std::optional<Command> Take();
    void Wake();
    QString Url(const QString& prefix, const QString& meUuid) const;
    QString SessionToken() const;

    std::shared_ptr<ApiConfig> _apiConfig;
    ChannelTimings _timings;
    HttpHandlerOptions _handlerOptions;
    std::shared_ptr<CloudHttpHandler> _handler;
    std::unique_ptr<CloudHttpClient> _httpClient;
    std::optional<std::chrono::milliseconds> _lastGet;
    std::optional<std::vector<ReceiveTypes>> RecvTypes;

    QMutex _queueMutex;
    std::deque<Command> _queue;
    std::atomic<bool> _stopping{false};
    std::shared_ptr<core::CompletionSource<bool>> _wake;
};

} // namespace cloud
