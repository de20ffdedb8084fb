#pragma once
// The home page's busy wrapper as other views receive it (the recent-files
// panel's "ShowSpinnerAndRunTask" parameter): given a task factory, it runs
// the task under the home page's busy indicator.
#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QVariant>

#include <functional>

namespace editor {

using SpinnerTaskFactory = std::function<QCoro::Task<QVariant>()>;
// The returned task completes once the factory's task has been started.
using ShowSpinnerAndRunTaskFn = std::function<QCoro::Task<>(SpinnerTaskFactory)>;

} // namespace editor

Q_DECLARE_METATYPE(editor::ShowSpinnerAndRunTaskFn)
