#pragma once
// The download service's package update checks ("/updatecheck/<kind>/", also
// under "/qa") and the packages themselves ("/packages/<kind>-<version>.zip").
// A kind with no package answers 204, as does a check that names the latest
// version.
namespace cloudtest {

class PackageShelf;
class RouteTable;

namespace PackageRoutes {
void Register(RouteTable& routes, PackageShelf& packages);
}

} // namespace cloudtest
