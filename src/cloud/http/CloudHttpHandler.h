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
#include <optional>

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
    // Made at the first request: reading the system's TLS set-up takes
    // milliseconds that a start without a request need not wait for.
    const QSslConfiguration& Tls() const;

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QList<QSslCertificate> m_extraCaCertificates;
    mutable std::optional<QSslConfiguration> m_tls;
};

} // namespace cloud
