#pragma once
// Runs a task without the caller waiting; a failure goes to the crash-report
// client and is never rethrown.
#include <QCoro/QCoroTask>

namespace shell {

void FireAndForgetSafeAsync(QCoro::Task<> task);

} // namespace shell
