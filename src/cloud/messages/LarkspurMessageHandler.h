#pragma once
// What a page view model owns to take pushed designs: hooks the page on the
// message channel while it is shown, turns each "load-embedded-design"
// message into the kyx bytes and a file name, and hands them to the page's
// design callback on the channel's thread.
#include "cloud/messages/ILarkspurMessageReceiver.h"
#include "cloud/messages/LarkspurConstants.h"
#include "shell/navigation/NavigationParameters.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace cloud {

struct ParsedKyx {
    bool success = false;
    QString filename;
    QByteArray data;
};

namespace LarkspurMessages {

// Base64 text longer than this is not decoded (64 MiB).
inline constexpr qsizetype MaxPayloadChars = qsizetype(64) * 1024 * 1024;

// Fails on a value of "kyx-data-in-base64" that is not base64; ignores (no
// success) a message of another id, without parameters or without the design.
ParsedKyx ParseAsKyx(const QString& id, const LarkspurParameters& parameters);

} // namespace LarkspurMessages

template <class T>
class LarkspurMessageHandler {
public:
    // (the page view model, the kyx bytes, the payload kind, the file name, the sender's name)
    using DesignFn = std::function<QCoro::Task<>(T*, QByteArray, LarkspurDataType, QString, QString)>;

    static inline const QString DontHookForLarkspurMessages = QStringLiteral("DontHookForLarkspurMessages");

    std::shared_ptr<ILarkspurMessageReceiver> LarkspurMessageReceiver;

    ~LarkspurMessageHandler() { UnhookLarkspurDesignsMessages(m_name); }

    void HookLarkspurDesignsMessages(T* vm, const QString& viewName, const shell::NavigationParameters& navigationParameters,
                                     DesignFn handlerIn) {
        if (navigationParameters.ContainsKey(DontHookForLarkspurMessages) &&
            navigationParameters.Value(DontHookForLarkspurMessages).toStringList().contains(viewName))
            return;
        // The channel keeps the callback, the callback keeps this state.
        const auto state = m_state;
        LarkspurReceiveFn handler = [state](QPointer<QObject> receiver, QString id, LarkspurParameters parameters,
                                            QString sender) { return Received(state, receiver, id, parameters, sender); };
        m_name = viewName + QLatin1String(LarkspurConstants::FILE);
        m_token = LarkspurMessageReceiver->HookObserver(vm, {LarkspurDataType::kyx}, m_name, std::move(handler));
        QMutexLocker lock(&state->mutex);
        state->design = std::move(handlerIn);
    }

    void UnhookLarkspurDesignsMessages(const QString& name) {
        if (!m_token)
            return;
        LarkspurMessageReceiver->UnhookObserver(std::exchange(m_token, {}), name);
        QMutexLocker lock(&m_state->mutex);
        m_state->design = {};
    }

    bool IsHooked() const { return bool(m_token); }

private:
    struct State {
        QMutex mutex;
        DesignFn design;
    };

    static QCoro::Task<> Received(std::shared_ptr<State> state, QPointer<QObject> receiver, QString id,
                                  LarkspurParameters parameters, QString sender) {
        T* vm = qobject_cast<T*>(receiver.data());
        if (!vm)
            co_return;
        ParsedKyx parsed;
        try {
            parsed = LarkspurMessages::ParseAsKyx(id, parameters);
        } catch (const std::exception& error) {
            qWarning() << "A pushed design was dropped:" << error.what();
            co_return;
        }
        if (!parsed.success)
            co_return;
        DesignFn design;
        {
            QMutexLocker lock(&state->mutex);
            design = state->design;
        }
        if (design) {
            auto handling = design(vm, std::move(parsed.data), LarkspurDataType::kyx, parsed.filename, sender);
            co_await std::move(handling);
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
    LarkspurObserverToken m_token;
    QString m_name;
};

} // namespace cloud
