#include "HelpRoutes.h"

#include "RouteTable.h"

#include <QFile>

namespace cloudtest {

namespace {

Reply HtmlPage(const QString& title, const QByteArray& body) {
    Reply reply;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
    reply.body = "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + title.toHtmlEscaped().toUtf8() +
                 "</title></head><body style='margin:0;font:16px sans-serif'>" + body + "</body></html>";
    return reply;
}

QByteArray Escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// The application's own licence notice, the body of its built-in page.
QByteArray LicenceNotice() {
    QFile file(QStringLiteral(":/cloud-testserver/license.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cloud-testserver: the licence notice is not built in");
    const QByteArray page = file.readAll();
    const qsizetype start = page.indexOf("<body>");
    const qsizetype end = page.lastIndexOf("</body>");
    return start < 0 || end < start ? page : page.mid(start + 6, end - start - 6);
}

// A help topic ("?id=…&lang=…") or a named help page, on the live or the test paths.
Reply HelpPage(const RequestContext& request) {
    const QString topic = request.query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    const QString language = request.query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded);
    const QString name = topic.isEmpty() ? request.tail : topic;
    return HtmlPage(QStringLiteral("Help"),
                    "<div style='padding:16px'><h1>Help</h1><p>Topic: <span id='topic'>" + Escaped(name) +
                        "</span></p><p>Language: <span id='language'>" + Escaped(language) +
                        "</span></p><p>A help page of the local cloud.</p></div>");
}

} // namespace

void HelpRoutes::Register(RouteTable& routes) {
    routes.Add(Service::Help, "GET", QString::fromLatin1(LicensePath), [](const RequestContext&) {
        return HtmlPage(QStringLiteral("License"), "<div style='padding:0 16px'>" + LicenceNotice() + "</div>");
    });
    for (const char* root : {"/App/", "/qa/App/"}) {
        routes.Add(Service::Help, "GET", QString::fromLatin1(root), HelpPage);
        routes.Add(Service::Help, "GET", QString::fromLatin1(root) + QLatin1Char('*'), HelpPage);
    }
    // The pages the application opens in the browser: the web site's, and
    // those on the vault's, the library's and the account web site's hosts.
    const struct {
        Service service;
        const char* path;
    } browserPages[] = {
        {Service::Help, "/privacy-policy"},   {Service::Help, "/terms-of-use"},
        {Service::Help, "/knowledge-center"}, {Service::Help, "/pages/help"},
        {Service::Vault, "/"},                {Service::Library, "/"},
        {Service::Account, AccountDetailsPath},
    };
    for (const auto& page : browserPages) {
        const char* path = page.path;
        routes.Add(page.service, "GET", QString::fromLatin1(path), [path](const RequestContext&) {
            return HtmlPage(QString::fromLatin1(path), QByteArray("<div style='padding:16px'><h1>") + path +
                                                           "</h1><p>A page of the local cloud's web site.</p></div>");
        });
    }
}

} // namespace cloudtest
