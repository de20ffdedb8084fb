#include "cloud/http/CloudHttpHandler.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

namespace cloud {

CloudHttpHandler::CloudHttpHandler(HttpHandlerOptions options)
    : m_manager(std::make_unique<QNetworkAccessManager>()),
      m_extraCaCertificates(std::move(options.extraCaCertificates)) {
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager.get()));
}

const QSslConfiguration& CloudHttpHandler::Tls() const {
    if (!m_tls) {
        m_tls = QSslConfiguration::defaultConfiguration();
        if (!m_extraCaCertificates.isEmpty())
            m_tls->addCaCertificates(m_extraCaCertificates);
        m_tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
    }
    return *m_tls;
}

CloudHttpHandler::~CloudHttpHandler() = default;

} // namespace cloud
