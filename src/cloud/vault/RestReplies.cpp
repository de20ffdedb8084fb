#include "cloud/vault/RestReplies.h"

namespace cloud::records {

void ReportException(const CloudReports& reports, const QString& message) {
    const QString capped = message.left(MaxTextInReport);
    reports.Report(capped);
    reports.Diagnostic(capped);
}

QCoro::Task<std::optional<HttpReply>> SendChecked(CloudHttpClient& client, CloudReports reports, HttpRequest request,
                                                  int* refusedStatus) {
    request.headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    const QString url = request.url;
    auto sending = client.Send(std::move(request));
    HttpReply reply = co_await std::move(sending);
    if (!reply.Replied()) {
        ReportException(reports, reply.error.isEmpty() ? QStringLiteral("No reply from %1").arg(url) : reply.error);
        co_return std::nullopt;
    }
    if (reply.IsSuccessStatus())
        co_return reply;
    if (refusedStatus)
        *refusedStatus = reply.status;
    reports.Diagnostic(QString::fromUtf8(reply.body.left(MaxTextInReport)));
    const QString reason =
        (reply.reason.isEmpty() ? QString::number(reply.status) : reply.reason).left(MaxTextInReport);
    if (reply.body.isEmpty())
        reports.Report(reason);
    else
        reports.Report(reason, reports.ResponseAttachment(reply.body));
    co_return std::nullopt;
}

} // namespace cloud::records
