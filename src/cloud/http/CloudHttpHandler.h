#pragma once
// What the clients of one cloud service share: one network manager, so one
// cookie store, with redirects never followed and TLS verified against the
// system CAs plus any extra ones given here. Extra CAs are client-wide on
// purpose: the manager reuses a connection per host and port whatever TLS
// settings a later request carries. Lives on the thread that created it.
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <memory>

class QNetworkAccessManager;

namespace cloud {

struct HttpHandlerOptions {
    QList<QSslCertificate> extraCaCertificates;
};

class CloudHttpHandler {
public:
    explicit CloudHttpHandler(HttpHandlerOptions options = {});
    ~CloudHttpHandler();
    CloudHttpHandler(const CloudHttpHandler&) = delete;
    CloudHttpHandler& operator=(const CloudHttpHandler&) = delete;

    QNetworkAccessManager& Manager() { return *m_manager; }
    const QSslConfiguration& Tls() const { return m_tls; }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QSslConfiguration m_tls;
};

} // namespace cloud
