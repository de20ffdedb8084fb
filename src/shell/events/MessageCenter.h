#pragma once
// String-named messages ("MeasurementChanged", "EnableTextEditor"): sent
// synchronously to every subscriber of the name. Subscribers are held weakly:
// a destroyed subscriber is dropped, never called.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace shell {

class MessageCenter {
public:
    using Handler = std::function<void(const QVariant& argument)>;

    void Subscribe(QObject* subscriber, const QString& message, Handler handler);
    void Unsubscribe(QObject* subscriber, const QString& message);
    void Send(const QString& message, const QVariant& argument = {});

private:
    struct Subscription {
        QPointer<QObject> subscriber;
        QString message;
        Handler handler;
    };
    std::vector<Subscription> m_subscriptions;
};

} // namespace shell
