#include "pages/settings/EmployeeAccountCheck.h"

#include "cloud/account/AccountRecords.h"
#include "cloud/secure/IAuth.h"
#include "core/CompletionSource.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QTimer>

namespace pages {

namespace {

// Outer optional: answered at all; inner: the staff mark (none without a record).
using Outcome = core::CompletionSource<std::optional<bool>>;

QCoro::Task<> AskInto(std::shared_ptr<cloud::IAuth> auth, std::shared_ptr<Outcome> outcome) {
    std::optional<bool> mark;
    try {
        auto asking = auth->GetUserAsync(false);
        const std::optional<cloud::User> user = co_await std::move(asking);
        if (user)
            mark = user->IsEmployee;
    } catch (...) {
        mark.reset();
    }
    outcome->TrySetResult(mark);
}

} // namespace

QCoro::Task<std::optional<bool>> GetIsLarkspurEmployeeAccount(std::shared_ptr<cloud::IAuth> auth,
                                                              int millisecondsTimeout) {
    if (!auth)
        co_return std::nullopt;
    auto outcome = std::make_shared<Outcome>();
    QTimer::singleShot(std::max(0, millisecondsTimeout), [outcome] { outcome->TryDismiss(); });
    shell::FireAndForgetSafeAsync(AskInto(std::move(auth), outcome));
    const std::optional<std::optional<bool>> answer = co_await outcome->Wait();
    co_return answer ? *answer : std::nullopt;
}

} // namespace pages
