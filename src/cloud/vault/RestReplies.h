#pragma once
// The reply path the vault and library clients share: a 2xx reply is read
// into the operation's record; any other status, a transport failure or an
// unreadable body is written to the "stitchwork.cloud" category and reported
// (a refusal with its reason phrase and the body as "response.json"), and the
// caller returns its fixed failure value. Nothing here throws.
#include "cloud/http/CloudHttpClient.h"
#include "cloud/http/CloudReports.h"
#include "cloud/vault/RecordReader.h"

#include <optional>

namespace cloud::records {

// How much of a body or message goes into a console line or a report message.
inline constexpr qsizetype MaxTextInReport = 1024;

// Sends the request; the reply when it is a 2xx, else none (reported), with
// the status of a refusal in refusedStatus when given.
QCoro::Task<std::optional<HttpReply>> SendChecked(CloudHttpClient& client, CloudReports reports, HttpRequest request,
                                                  int* refusedStatus = nullptr);

// Reports a failure that is no refusal (an exception in the original sense).
void ReportException(const CloudReports& reports, const QString& message);

// A 2xx body read as T: none when unreadable (reported); a value holding none
// for the JSON literal null.
template <typename T>
std::optional<std::optional<T>> ReadBody(const HttpReply& reply, const CloudReports& reports, const QString& what) {
    const QByteArray trimmed = reply.body.trimmed();
    if (trimmed == "null")
        return std::optional<T>();
    if (auto record = Parse<T>(reply.body))
        return std::optional<T>(std::move(*record));
    ReportException(reports, QStringLiteral("The reply of %1 cannot be read").arg(what));
    return std::nullopt;
}

// SendChecked, then ReadBody: none when the request failed or its body does not
// read (both reported); a value holding none for the JSON literal null.
template <typename T>
QCoro::Task<std::optional<std::optional<T>>> SendAndRead(CloudHttpClient& client, CloudReports reports,
                                                         HttpRequest request, QString what) {
    auto sending = SendChecked(client, reports, std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(sending);
    if (!reply)
        co_return std::nullopt;
    co_return ReadBody<T>(*reply, reports, what);
}

} // namespace cloud::records
