#pragma once
// The hub's push registrations: one per account and device, replaced by a
// later registration of the same device, answered with 204.
namespace cloudtest {

class AccountStore;
class RouteTable;

namespace HubDeviceRoutes {
void Register(RouteTable& routes, AccountStore& accounts);
}

} // namespace cloudtest
