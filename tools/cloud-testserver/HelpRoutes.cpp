#include "HelpRoutes.h"

#include "RouteTable.h"

namespace cloudtest {

void HelpRoutes::Register(RouteTable& routes) {
    routes.Add(Service::Help, "GET", QString::fromLatin1(LicensePath), [](const RequestContext&) {
        Reply reply;
        reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
        reply.body = QByteArray("<html><head><title>Licence</title></head><body style='margin:0;font:16px sans-serif'>"
                                "<a id='elsewhere' href='") +
                     ElsewhereAddress +
                     "' style='position:absolute;left:0;top:0;width:300px;height:80px;background:#8cf'>Elsewhere</a>"
                     "<p style='position:absolute;top:100px;left:16px'>Licence terms of the test cloud.</p>"
                     "</body></html>";
        return reply;
    });
}

} // namespace cloudtest
