#include "cloud/messages/LarkspurMessageThread.h"

#include "cloud/IApi.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/http/CloudHttpClient.h"
#include "cloud/messages/LarkspurConstants.h"
#include "core/CompletionSource.h"
#include "shell/json/JsonRules.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace cloud {

namespace {

const QString kMeUuid = QStringLiteral("{me_uuid}");

QString member(const nlohmann::json& object, std::string_view name) {
    return shell::JsonRules::Text(object, name).value_or(QString());
}

} // namespace

LarkspurMessageThread::LarkspurMessageThread(std::shared_ptr<ApiConfig> apiConfig, ChannelTimings timings,
                                             HttpHandlerOptions handlerOptions)
    : _apiConfig(std::move(apiConfig)), _timings(timings), _handlerOptions(std::move(handlerOptions)) {}

LarkspurMessageThread::~LarkspurMessageThread() = default;

QString LarkspurMessageThread::ProductId() {
    return QLatin1String(PRODUCT_ID_PREFIX) + QLatin1String(RuntimePlatform);
}

std::chrono::milliseconds LarkspurMessageThread::Now() const {
    // Monotonic: a clock set back must not stop the pacing.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

QString LarkspurMessageThread::SessionToken() const { return API ? API->SessionToken() : QString(); }

QString LarkspurMessageThread::Url(const QString& prefix, const QString& meUuid) const {
    QString url = prefix + kMeUuid;
    return url.replace(kMeUuid, meUuid);
}

void LarkspurMessageThread::Put(Command command) {
    {
        QMutexLocker lock(&_queueMutex);
        if (int(_queue.size()) >= QueueCapacity) {
            // Every command carries the whole state: the oldest state change is the one to lose.
            const auto oldest = std::find_if(_queue.begin(), _queue.end(), [](const Command& c) {
                return c.message == QueueMessage::messageStateMayChange;
            });
            if (oldest != _queue.end())
                _queue.erase(oldest);
        }
        _queue.push_back(std::move(command));
    }
    QMetaObject::invokeMethod(this, &LarkspurMessageThread::Wake, Qt::QueuedConnection);
}

void LarkspurMessageThread::RequestStop() {
    _stopping = true;
    Put({QueueMessage::stopThread, {}});
    // Cut the request in flight: a held poll would keep the loop for seconds.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!_handler)
                return;
            for (QNetworkReply* reply : _handler->Manager().findChildren<QNetworkReply*>())
                reply->abort();
        },
        Qt::QueuedConnection);
}

std::optional<LarkspurMessageThread::Command> LarkspurMessageThread::Take() {
    QMutexLocker lock(&_queueMutex);
    if (_queue.empty())
        return std::nullopt;
    Command command = std::move(_queue.front());
    _queue.pop_front();
    return command;
}

void LarkspurMessageThread::Wake() {
    if (const auto wake = _wake)
        wake->TrySetResult(true);
}

QCoro::Task<> LarkspurMessageThread::Pause(std::chrono::milliseconds duration) {
    {
        QMutexLocker lock(&_queueMutex);
        if (!_queue.empty())
            co_return;
    }
    const auto source = std::make_shared<core::CompletionSource<bool>>();
    _wake = source;
    QTimer::singleShot(duration, Qt::PreciseTimer, this, [source] { source->TrySetResult(false); });
    co_await source->Wait();
    if (_wake == source)
        _wake.reset();
}

QCoro::Task<> LarkspurMessageThread::ThreadFn() {
    _handler = std::make_shared<CloudHttpHandler>(_handlerOptions);
    _httpClient = std::make_unique<CloudHttpClient>(_handler, nullptr, SessionHeaders::None, _timings.httpTimeout);
    auto lastRegister = Now() - _timings.registerFrequency;
    for (;;) {
        std::optional<Command> command = Take();
        if (!command) {
            auto waiting = Pause(_timings.commandWait);
            co_await std::move(waiting);
            command = Take();
        }
        if (_stopping || (command && command->message == QueueMessage::stopThread))
            break;
        if (command) {
            RecvTypes = std::move(command->types);
            lastRegister = Now();
            auto registering = RegisterForMessages(RecvTypes);
            co_await std::move(registering);
            continue;
        }
        const bool accepting = RecvTypes && !RecvTypes->empty();
        if (Now() > lastRegister + _timings.registerFrequency) {
            if (accepting) {
                lastRegister = Now();
                auto registering = RegisterForMessages(RecvTypes);
                co_await std::move(registering);
            } else {
                auto sleeping = Pause(_timings.idleSleep);
                co_await std::move(sleeping);
            }
            continue;
        }
        if (accepting) {
            auto polling = TryGetMessages();
            co_await std::move(polling);
        }
    }
    _httpClient.reset();
    _handler.reset();
}

nlohmann::ordered_json LarkspurMessageThread::JObjectForTypes(const std::optional<std::vector<ReceiveTypes>>& designTypes) {
    const bool kyx = designTypes && std::find(designTypes->begin(), designTypes->end(),
                                              ReceiveTypes::load_embedded_design_kyx) != designTypes->end();
    const nlohmann::ordered_json parameters =
        kyx ? nlohmann::ordered_json::array({LarkspurConstants::CRAFTING_FILENAME, LarkspurConstants::KEY_KYX})
            : nlohmann::ordered_json::array({NoParametersExpected});
    QString name = QLatin1String(NAME_IN_LARKSPUR);
    name.replace(QLatin1String("{}"), QLatin1String(RuntimePlatform));
    return {{"name", name.toStdString()},
            {"productId", ProductId().toStdString()},
            {"clientType", "App Software"},
            {"acceptedMessages",
             nlohmann::ordered_json::array(
                 {{{"id", LarkspurConstants::LOAD_EMBEDDED_DESIGN}, {"parameters", parameters}}})}};
}

QCoro::Task<std::pair<bool, QString>>
LarkspurMessageThread::RegisterForMessages(std::optional<std::vector<ReceiveTypes>> designTypes) {
    const QString token = SessionToken();
    if (token.isEmpty())
        co_return std::pair<bool, QString>{false, {}};
    try {
        auto getting = MeUuidGetter();
        const QString me = co_await std::move(getting);
        const QByteArray body = QByteArray::fromStdString(JObjectForTypes(designTypes).dump(2));
        auto sending = _httpClient->SendJson("POST", Url(_apiConfig->LARKSPUR_CLIENTS(), me), body,
                                             {{"Session-Token", token.toUtf8()}, {"Accept", "application/json"}});
        const HttpReply reply = co_await std::move(sending);
        if (reply.IsSuccessStatus())
            co_return std::pair<bool, QString>{true, QString::fromUtf8(reply.body)};
    } catch (const std::exception&) {
        // Swallowed: the loop goes on at its pace.
    }
    co_return std::pair<bool, QString>{false, {}};
}

QCoro::Task<> LarkspurMessageThread::TryGetMessages() {
    const auto reading = Now();
    if (_lastGet && reading >= *_lastGet && reading <= *_lastGet + _timings.pollSpacing) {
        auto pausing = Pause(_timings.pollPause);
        co_await std::move(pausing);
        co_return;
    }
    const QString token = SessionToken();
    if (token.isEmpty())
        co_return;
    _lastGet = reading;
    try {
        auto getting = MeUuidGetter();
        const QString me = co_await std::move(getting);
        HttpRequest request;
        request.url = Url(_apiConfig->LARKSPUR_CLIENT_MESSAGE(), me);
        request.headers = {{"Session-Token", token.toUtf8()},
                           {"Accept", "application/json"},
                           {"Poll-Timeout", QByteArray::number(_timings.pollTimeoutSeconds)}};
        auto sending = _httpClient->Send(std::move(request));
        const HttpReply reply = co_await std::move(sending);
        if (!reply.IsStatus(200))
            co_return;
        const auto messages = ParseMessages(reply.body);
        if (messages && MsgHandler)
            MsgHandler(*messages);
    } catch (const std::exception&) {
        // Swallowed like a failed request.
    }
}

std::optional<std::vector<MessageInfo>> LarkspurMessageThread::ParseMessages(const QByteArray& body) {
    const auto value = shell::JsonRules::Parse(body);
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<MessageInfo> messages;
    for (const nlohmann::json& item : *value) {
        if (!item.is_object())
            return std::nullopt;
        MessageInfo message{member(item, "id"), member(item, "senderId"), member(item, "senderName"), {}};
        if (const nlohmann::json* parameters = shell::JsonRules::Member(item, "parameters");
            parameters && parameters->is_array()) {
            for (const nlohmann::json& p : *parameters) {
                if (p.is_object())
                    message.parameters.push_back({member(p, "key"), member(p, "value")});
            }
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace cloud
