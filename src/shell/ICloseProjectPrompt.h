#pragma once
// What the window asks before it closes: the files-common-actions service's
// prompt to save the open project (Close at once when nothing needs asking).
#include "shell/SelectedActionForCloseProject.h"

#include <QCoro/QCoroTask>

namespace shell {

class ICloseProjectPrompt {
public:
    virtual ~ICloseProjectPrompt() = default;
    virtual QCoro::Task<SelectedActionForCloseProject> ShowClosePopup() = 0;
};

} // namespace shell
