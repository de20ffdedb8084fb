#pragma once
// The help service: the help site's pages the application shows in its web
// views (a page for any help topic, the licence) and the web site's pages it
// opens in the browser.
class QString;

namespace cloudtest {

class RouteTable;

namespace HelpRoutes {
inline constexpr const char* LicensePath = "/license/app/uwp_1-0.html";
void Register(RouteTable& routes);
} // namespace HelpRoutes

} // namespace cloudtest
