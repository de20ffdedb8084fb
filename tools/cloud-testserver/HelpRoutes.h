#pragma once
// The help service: the help site's pages the application shows in its web
// views (a page for any help topic, the licence) and the web site's pages it
// opens in the browser; and the browser's pages of the other hosts (the
// vault's and the library's browse pages, the account's details).
class QString;

namespace cloudtest {

class RouteTable;

namespace HelpRoutes {
inline constexpr const char* LicensePath = "/license/app/uwp_1-0.html";
// The account web site's details page (its fragment stays in the browser).
inline constexpr const char* AccountDetailsPath = "/en-us/my-account/";
void Register(RouteTable& routes);
} // namespace HelpRoutes

} // namespace cloudtest
