#pragma once
// The save error's message ("{0} could not be saved: {1}. Your changes are not
// saved."), the same on every save road, with or without an editor open.
#include "shell/FileSaveStatus.h"

#include <QString>

namespace shell {

class II18n;

// The message naming the file and why it was not written.
QString SaveFailureText(const II18n& i18n, const SaveFailure& failure);

} // namespace shell
