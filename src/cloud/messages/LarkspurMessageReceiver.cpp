#include "cloud/messages/LarkspurMessageReceiver.h"

#include "cloud/ISecureStorage.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QUuid>

#include <algorithm>

namespace cloud {

LarkspurMessageReceiver::LarkspurMessageReceiver(std::shared_ptr<ISecureStorage> secureStorage,
                                                 std::shared_ptr<IApi> api, std::shared_ptr<ApiConfig> apiConfig,
                                                 ChannelTimings timings, HttpHandlerOptions handlerOptions)
    : _secureStorage(std::move(secureStorage)),
      _threadObj(std::make_unique<LarkspurMessageThread>(std::move(apiConfig), timings, std::move(handlerOptions))) {
    _threadObj->API = std::move(api);
    _threadObj->MeUuidGetter = [this] { return GetMeUuid(); };
    _threadObj->MsgHandler = [this](const std::vector<MessageInfo>& messages) { Dispatch(messages); };
    _thread.setObjectName(QStringLiteral("LarkspurMessageThread"));
    _threadObj->moveToThread(&_thread);
    QObject::connect(&_thread, &QThread::started, _threadObj.get(), [loop = _threadObj.get(), home = QThread::currentThread()] {
        // Runs by itself on the thread's event loop; hands the loop object back
        // (it is deleted there) and ends the thread when it completes.
        [](LarkspurMessageThread* thread, QThread* owner) -> QCoro::Task<> {
            auto running = thread->ThreadFn();
            co_await std::move(running);
            thread->moveToThread(owner);
            QThread::currentThread()->quit();
        }(loop, home);
    });
    _thread.start();
}

LarkspurMessageReceiver::~LarkspurMessageReceiver() { Stop(); }

void LarkspurMessageReceiver::Stop() {
    if (!_thread.isRunning())
        return;
    _threadObj->RequestStop();
    // The loop may be waiting on this thread (the keyring answers here): keep
    // this thread's events moving until it ends.
    while (!_thread.wait(QDeadlineTimer(20))) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

LarkspurObserverToken LarkspurMessageReceiver::HookObserver(QObject* receiver, std::vector<LarkspurDataType> types,
                                                            QString name, LarkspurReceiveFn recvDataFn) {
    LarkspurObserverToken token;
    {
        QMutexLocker lock(&_mutex);
        token = std::make_shared<const std::int32_t>(++_counter);
        _observers.push_back({receiver, std::move(recvDataFn), token, std::move(types), std::move(name)});
    }
    _threadObj->Put({LarkspurMessageThread::QueueMessage::messageStateMayChange, RecvTypes()});
    return token;
}

void LarkspurMessageReceiver::UnhookObserver(LarkspurObserverToken token, QString name) {
    {
        QMutexLocker lock(&_mutex);
        std::erase_if(_observers, [&](const Observer& o) { return o.token == token || o.names == name; });
    }
    _threadObj->Put({LarkspurMessageThread::QueueMessage::messageStateMayChange, RecvTypes()});
}

std::vector<ReceiveTypes> LarkspurMessageReceiver::RecvTypes() const {
    std::vector<ReceiveTypes> types;
    QMutexLocker lock(&_mutex);
    for (const Observer& observer : _observers) {
        for (const LarkspurDataType type : observer.types) {
            if (type == LarkspurDataType::kyx)
                types.push_back(ReceiveTypes::load_embedded_design_kyx);
        }
    }
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

int LarkspurMessageReceiver::ObserverCount() const {
    QMutexLocker lock(&_mutex);
    return int(_observers.size());
}

QCoro::Task<QString> LarkspurMessageReceiver::GetMeUuid() {
    std::shared_ptr<QPromise<QString>> mine;
    QFuture<QString> pending;
    {
        QMutexLocker lock(&_uuidMutex);
        // A copy: co_return moves from what it is given.
        const QString known = _getMeUuid;
        if (!known.isEmpty())
            co_return known;
        // Callers on both threads share one look-up, so only one id is ever made.
        if (!_uuidLookup) {
            _uuidLookup = std::make_shared<QPromise<QString>>();
            _uuidLookup->start();
            mine = _uuidLookup;
        }
        pending = _uuidLookup->future();
    }
    if (!mine) {
        QFuture<void> settled(pending);
        co_await settled;
        if (pending.resultCount() == 0)
            throw std::runtime_error("The client id could not be read");
        const QString shared = pending.result();
        co_return shared;
    }
    QString uuid;
    try {
        auto reading = _secureStorage->GetAsync(QLatin1String(UuidKey));
        const std::optional<QString> stored = co_await std::move(reading);
        if (stored && !stored->isEmpty()) {
            uuid = *stored;
        } else {
            uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            auto storing = _secureStorage->SetAsync(QLatin1String(UuidKey), uuid);
            co_await std::move(storing);
        }
    } catch (...) {
        QMutexLocker lock(&_uuidMutex);
        _uuidLookup.reset();
        mine->finish();
        throw;
    }
    QMutexLocker lock(&_uuidMutex);
    _getMeUuid = uuid;
    _uuidLookup.reset();
    mine->addResult(uuid);
    mine->finish();
    co_return uuid;
}

void LarkspurMessageReceiver::Dispatch(const std::vector<MessageInfo>& messages) {
    std::vector<std::pair<QPointer<QObject>, LarkspurReceiveFn>> live;
    {
        QMutexLocker lock(&_mutex);
        // One observer per name, the one hooked last, in order of first appearance.
        std::vector<Observer> kept;
        for (const Observer& observer : _observers) {
            const auto same = std::find_if(kept.begin(), kept.end(),
                                           [&](const Observer& k) { return k.names == observer.names; });
            if (same == kept.end())
                kept.push_back(observer);
            else
                *same = observer;
        }
        _observers = std::move(kept);
        for (const Observer& observer : _observers)
            live.emplace_back(observer.receiver, observer.recvDataFn);
    }
    // Called outside the lock: a callback may hook or unhook.
    for (const auto& [receiver, recvDataFn] : live) {
        if (!receiver || !recvDataFn)
            continue;
        for (const MessageInfo& message : messages) {
            LarkspurParameters pairs;
            for (const KeyValue& p : message.parameters)
                pairs.emplace_back(p.key, p.value);
            auto running = recvDataFn(receiver, message.id, std::move(pairs), message.senderName);
        }
    }
}

} // namespace cloud
