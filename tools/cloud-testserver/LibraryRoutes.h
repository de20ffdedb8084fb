#pragma once
// The library service: the crafting category tree, design and font searches
// (told apart by type=crafting), and one entry's or font's record, all from
// the catalogue fixture. A page is the `limit` designs whose last one has the
// zero-based index `offset` (no offset: the first page). Favourites and
// purchases are kept per account; a request without a session token is
// served as nobody's, one with an unknown token answers 401, and an unknown
// sku 404. "designs/{sku}/kyx" serves a small kyx of the entry's size and
// "images/{sku}.png" (and "-thumb.png") a picture of it.
#include <QString>

#include <functional>

namespace cloudtest {

class AccountStore;
class RouteTable;

namespace LibraryRoutes {
inline constexpr int DefaultLimit = 24;
// The address scheme that "{origin}" in the catalogue's addresses gets.
void Register(RouteTable& routes, AccountStore& accounts, std::function<QString()> scheme);
// Marks a design or font of the catalogue for the account; false without one.
bool AddFavourite(AccountStore& accounts, const QString& email, const QString& sku);
bool AddPurchase(AccountStore& accounts, const QString& email, const QString& sku);
} // namespace LibraryRoutes

} // namespace cloudtest
