#pragma once
// Whether the signed-in account is a staff account of the maker: the user
// record asked of IAuth (forceRefresh false) races a time limit. No value when
// the record is none, fails, or has not come within the limit (the request
// then runs on, its answer unused). Never throws. The About page's view model
// forwards to it; the login page's staff check calls it too.
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace cloud {
class IAuth;
}

namespace pages {

QCoro::Task<std::optional<bool>> GetIsLarkspurEmployeeAccount(std::shared_ptr<cloud::IAuth> auth,
                                                              int millisecondsTimeout);

} // namespace pages
