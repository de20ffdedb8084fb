#pragma once
// The help service: the help site's pages the application shows in its web
// views (a page for any help topic, the licence) and the web site's pages it
// opens in the browser. The licence page links to another loopback address,
// which a web view must hand to the browser rather than follow.
class QString;

namespace cloudtest {

class RouteTable;

namespace HelpRoutes {
inline constexpr const char* LicensePath = "/license/app/uwp_1-0.html";
// Where the licence page's link leads.
inline constexpr const char* ElsewhereAddress = "http://127.0.0.1:9/elsewhere";
void Register(RouteTable& routes);
} // namespace HelpRoutes

} // namespace cloudtest
