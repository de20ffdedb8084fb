#pragma once
// A real HTTP GET of a loopback address (the local cloud): its status code,
// or -1 when it did not answer in time or is not on loopback.
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

#include <memory>

namespace testing_support {

inline int HttpStatusOf(const QString& address, int ms = 10000) {
    const QUrl url(address);
    if (!QHostAddress(url.host()).isLoopback())
        return -1;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, ms))
        return -1;
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace testing_support
