#pragma once
// The cloud message channel: the observers pages hook, the client id this
// application registers under, and the loop, started on a thread of its own at
// construction and stopped and joined when the receiver goes. Observers are
// called on the loop's thread, outside the receiver's lock, so a callback may
// hook or unhook.
#include "cloud/messages/ILarkspurMessageReceiver.h"
#include "cloud/messages/LarkspurMessageThread.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QThread>

#include <memory>
#include <vector>

namespace cloud {

class ApiConfig;
class IApi;
class ISecureStorage;

class LarkspurMessageReceiver final : public ILarkspurMessageReceiver {
public:
    static constexpr const char* UuidKey = "LarkspurMessageReceiverUuid";

    LarkspurMessageReceiver(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<IApi> api,
                            std::shared_ptr<ApiConfig> apiConfig, ChannelTimings timings = {},
                            HttpHandlerOptions handlerOptions = {});
    ~LarkspurMessageReceiver() override;

    LarkspurObserverToken HookObserver(QObject* receiver, std::vector<LarkspurDataType> types, QString name,
                                       LarkspurReceiveFn recvDataFn) override;
    void UnhookObserver(LarkspurObserverToken token, QString name) override;

    // What the observers accept, sorted, without repeats; gone hooking objects still count.
    std::vector<ReceiveTypes> RecvTypes() const;
    // The client id, made and stored on first use; callers on any thread get the same one.
    QCoro::Task<QString> GetMeUuid();
    // How many observers are hooked (gone hooking objects included).
    int ObserverCount() const;

private:
    struct Observer {
        QPointer<QObject> receiver;
        LarkspurReceiveFn recvDataFn;
        LarkspurObserverToken token;
        std::vector<LarkspurDataType> types;
        QString names;
    };

    void Dispatch(const std::vector<MessageInfo>& messages);
    void Stop();

    std::shared_ptr<ISecureStorage> _secureStorage;
    mutable QMutex _mutex;
    std::vector<Observer> _observers;
    std::int32_t _counter = 0;
    QMutex _uuidMutex;
    QString _getMeUuid;
    std::shared_ptr<QPromise<QString>> _uuidLookup;
    std::unique_ptr<LarkspurMessageThread> _threadObj;
    QThread _thread;
};

} // namespace cloud
