#pragma once
// Forwards the toolkit's warnings to the crash-report client as handled
// errors ("level" = "Warning", "category" = the log category).
#include "shell/crash/ICrashReporter.h"

namespace shell {

namespace LoggingListeners {

// Installs the message handler; the previous handler still receives every message.
void SetupLoggingListeners(ICrashReporter& reporter);
void Remove();

// What one warning becomes; also used by the handler.
void Warning(ICrashReporter& reporter, const QString& category, const QString& message);

} // namespace LoggingListeners

} // namespace shell
