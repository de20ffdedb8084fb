#pragma once
// The vault service: each account's files kept in memory (a page holds
// PageSize files, pageIndex counts from 0), uploads read from a multipart body
// (name = file name without its last extension, type = that extension in
// lower case), versions rising with every update, DELETE moving a file to the
// trash. A file of another account answers 404.
namespace cloudtest {

class AccountStore;
class RouteTable;

namespace VaultRoutes {
inline constexpr int PageSize = 20;
void Register(RouteTable& routes, AccountStore& accounts);
} // namespace VaultRoutes

} // namespace cloudtest
