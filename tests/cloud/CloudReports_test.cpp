// Failure reports of the cloud clients: "headers.json" with the token headers
// emptied, and neither the token nor the signed-in e-mail in any message,
// attachment or diagnostic line.
#include "CloudTestSupport.h"

#include "cloud/http/CloudReports.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using cloud::CloudReports;
using cloud::SessionHeaders;

namespace {

QStringList g_lines;
void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QByteArray(context.category) == "stitchwork.cloud")
        g_lines << message;
}

TEST(CloudReports, HeadersJsonNamesTheTokenHeadersWithoutTheToken) {
    ClientSet set;
    const CloudReports reports(nullptr, set.session);
    struct Case {
        SessionHeaders headers;
        QString token;
        QByteArray json;
    };
    const std::vector<Case> cases = {
        {SessionHeaders::SessionToken, QStringLiteral("tok-9"), R"({"Session-Token":[]})"},
        {SessionHeaders::SessionToken, QString(), "{}"},
        {SessionHeaders::Both, QStringLiteral("tok-9"), R"({"Authorization":[],"Session-Token":[]})"},
        {SessionHeaders::None, QStringLiteral("tok-9"), "{}"},
    };
    for (const Case& c : cases) {
        set.session->SetToken(c.token);
        const shell::ErrorAttachment attachment = reports.HeadersAttachment(set.make(c.headers));
        EXPECT_EQ(attachment.fileName, QStringLiteral("headers.json"));
        EXPECT_EQ(attachment.content, c.json);
    }
}

TEST(CloudReports, ReportsAndDiagnosticsCarryNoSessionSecrets) {
    ClientSet set;
    set.session->SetToken(QStringLiteral("Tok+en/9="));
    set.session->SetAccountEmail(QStringLiteral("ada@example.test"));
    RecordingCrashReporter crashes;
    const CloudReports reports(&crashes, set.session);

    const QByteArray body = "{\"token\":\"Tok+en/9=\",\"form\":\"Email=ada%40example.test&t=Tok%2Ben%2F9%3D\"}" +
                            QByteArray(100 * 1024, 'z');
    reports.Report(QStringLiteral("Unauthorized: ada@example.test sent Tok+en/9="), reports.ResponseAttachment(body));
    reports.Report(QStringLiteral("no attachment"));
    ASSERT_EQ(crashes.reports.size(), 2u);
    const auto& first = crashes.reports[0];
    EXPECT_EQ(first.error, QStringLiteral("Unauthorized: [redacted] sent [redacted]"));
    EXPECT_TRUE(first.properties.isEmpty());
    ASSERT_EQ(first.attachments.size(), 1u);
    EXPECT_EQ(first.attachments[0].fileName, QStringLiteral("response.json"));
    const QByteArray sent = first.attachments[0].content;
    EXPECT_EQ(sent.size(), CloudReports::MaxAttachmentBytes);
    EXPECT_TRUE(sent.startsWith(R"({"token":"[redacted]","form":"Email=[redacted]&t=[redacted]"})"));
    EXPECT_TRUE(crashes.reports[1].attachments.empty());

    QLoggingCategory::setFilterRules(QStringLiteral("stitchwork.cloud.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    reports.Diagnostic(QStringLiteral("Could not get user: Tok+en/9= for ada@example.test"));
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_lines.size(), 1);
    EXPECT_EQ(g_lines[0], QStringLiteral("Could not get user: [redacted] for [redacted]"));
}

} // namespace
