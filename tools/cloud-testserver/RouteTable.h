#pragma once
// The one place where the local cloud's endpoints are added: a service, a
// method and a path (compared without regard to case; a trailing "/*" matches
// any rest, handed to the handler as RequestContext::tail).
#include "ServerTypes.h"

#include <functional>
#include <vector>

namespace cloudtest {

class RouteTable {
public:
    using Handler = std::function<Reply(const RequestContext&)>;

    void Add(Service service, QByteArray method, QString path, Handler handler);
    // None when no route matches.
    std::optional<Reply> Handle(RequestContext& request) const;

private:
    struct Route {
        Service service;
        QByteArray method;
        QString path;
        Handler handler;
    };
    std::vector<Route> m_routes;
};

} // namespace cloudtest
