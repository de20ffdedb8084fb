#include "RouteTable.h"

namespace cloudtest {

void RouteTable::Add(Service service, QByteArray method, QString path, Handler handler) {
    m_routes.push_back({service, std::move(method), std::move(path), std::move(handler)});
}

std::optional<Reply> RouteTable::Handle(RequestContext& request) const {
    for (const Route& route : m_routes) {
        if (route.service != request.service || route.method != request.method)
            continue;
        if (route.path.endsWith(QLatin1String("/*"))) {
            const QString prefix = route.path.chopped(1);
            if (request.path.startsWith(prefix, Qt::CaseInsensitive) && request.path.size() > prefix.size()) {
                request.tail = request.path.mid(prefix.size());
                return route.handler(request);
            }
        } else if (request.path.compare(route.path, Qt::CaseInsensitive) == 0) {
            return route.handler(request);
        }
    }
    return std::nullopt;
}

} // namespace cloudtest
