#include "cloud/http/CloudHttpHandler.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

namespace cloud {

CloudHttpHandler::CloudHttpHandler(HttpHandlerOptions options)
    : m_manager(std::make_unique<QNetworkAccessManager>()), m_tls(QSslConfiguration::defaultConfiguration()) {
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager.get()));
    if (!options.extraCaCertificates.isEmpty())
        m_tls.addCaCertificates(options.extraCaCertificates);
    m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

CloudHttpHandler::~CloudHttpHandler() = default;

} // namespace cloud
