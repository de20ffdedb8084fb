#pragma once
// The account service: login, registration, token renewal, current user.
namespace cloudtest {

class AccountStore;
class RouteTable;

namespace AccountRoutes {
void Register(RouteTable& routes, AccountStore& accounts);
}

} // namespace cloudtest
