#pragma once
// What the cloud tests share: the local cloud on this binary's loopback block,
// a client over it, and a crash reporter that only records.
#include "CloudTestServer.h"
#include "cloud/http/CloudHttpClient.h"
#include "cloud/http/CloudHttpHandler.h"
#include "cloud/http/SessionTokenHolder.h"
#include "shell/crash/ICrashReporter.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QSslKey>

#include <memory>
#include <vector>
#include "TestPaths.h"

namespace {

// Cloud test binaries use 127.9.<100+>.1-5; ports are ephemeral, so the files
// of one binary may run at once.
inline const QString kBlock = QStringLiteral("127.9.100");

inline QString tlsFixture(const char* name) {
    return testing_support::TestDataPath(QStringLiteral("/cloud-tls/")) + QLatin1String(name);
}

inline QSslCertificate testCa() {
    QFile file(tlsFixture("ca.pem"));
    file.open(QIODevice::ReadOnly);
    return QSslCertificate(file.readAll());
}

inline QSslConfiguration serverTls() {
    QFile cert(tlsFixture("server.pem"));
    QFile key(tlsFixture("server.key"));
    cert.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(cert.readAll()));
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    return tls;
}

inline cloudtest::ServerOptions onBlock(QString dataFolder = {}) {
    cloudtest::ServerOptions options;
    options.addressBlock = kBlock;
    options.dataFolder = std::move(dataFolder);
    return options;
}

struct ClientSet {
    std::shared_ptr<cloud::SessionTokenHolder> session = std::make_shared<cloud::SessionTokenHolder>();
    std::shared_ptr<cloud::CloudHttpHandler> handler;

    explicit ClientSet(cloud::HttpHandlerOptions options = {})
        : handler(std::make_shared<cloud::CloudHttpHandler>(std::move(options))) {}

    cloud::CloudHttpClient make(cloud::SessionHeaders headers,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        return cloud::CloudHttpClient(handler, session, headers, timeout);
    }
};

inline cloud::HttpReply run(QCoro::Task<cloud::HttpReply> task) { return QCoro::waitFor(std::move(task)); }

class RecordingCrashReporter final : public shell::ICrashReporter {
public:
    struct Report {
        QString error;
        Properties properties;
        std::vector<shell::ErrorAttachment> attachments;
    };
    void TrackError(const QString& error, const Properties& properties,
                    const std::vector<shell::ErrorAttachment>& attachments) override {
        reports.push_back({error, properties, attachments});
    }
    void SetAttachmentsCallback(AttachmentsCallback) override {}

    std::vector<Report> reports;
};

} // namespace
