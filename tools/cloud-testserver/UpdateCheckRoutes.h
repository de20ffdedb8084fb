#pragma once
// The download service's application update check: the live and the test
// path each offer a version and its download address. A check answers 200
// with the offer only when the offered version is newer than the one asked
// about (dotted numbers, missing parts are 0), else 204; a version that is not
// dotted numbers gets 400.
#include "LiveAndQaOffers.h"

#include <QString>

#include <optional>

namespace cloudtest {

class RouteTable;

struct AppUpdateOffer {
    QString versionNumber;
    QString downloadUrl;
};

// none: nothing is offered there (every check answers 204).
using AppUpdateOffers = LiveAndQaOffers<AppUpdateOffer>;

namespace UpdateCheckRoutes {
void Register(RouteTable& routes, const AppUpdateOffers& offers);
// -1, 0 or 1; none when either is not dotted numbers.
std::optional<int> CompareVersions(const QString& a, const QString& b);
} // namespace UpdateCheckRoutes

} // namespace cloudtest
