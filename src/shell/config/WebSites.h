#pragma once
// The maker's web hosts the application opens pages on: the help site (the
// help card's topics and the licence page), the web site (privacy policy,
// quick start, the help article) and the account web site. Each is a default
// under larkspur.invalid, overridden by the preference of the member's name,
// and both by the endpoints file's role of that name. Resolved at every read.
#include <QString>

namespace core {
class IPreferences;
}

namespace shell {

struct WebSites {
    QString HelpSiteBaseUrl;
    QString ServiceWebsiteUrl;
    QString AccountWebsiteUrl;

    static WebSites Defaults();
    static WebSites Resolve(const core::IPreferences* preferences);
};

} // namespace shell
