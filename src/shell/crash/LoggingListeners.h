#pragma once
// Forwards the toolkit's warnings to the crash-report client as handled
// errors ("level" = "Warning", "category" = the log category). What reaches
// standard error or a report names a picture but never carries its data,
// and a normal start and use print nothing there.
#include "shell/crash/ICrashReporter.h"

#include <QString>

namespace shell {

namespace LoggingListeners {

// The message handler is installed as the Qt application is made, and again
// (first) here, which adds the reporter; an earlier handler of the program's
// own still receives every message. With only Qt's own before it, the
// handler writes to standard error itself: warnings and worse, and debug and
// info lines only when logging rules were given (QT_LOGGING_RULES,
// QT_LOGGING_CONF) or from Qt's own categories, which write them only when
// asked. Remove takes the reporter away.
void SetupLoggingListeners(ICrashReporter& reporter);
void Remove();

// What one warning becomes; also used by the handler.
void Warning(ICrashReporter& reporter, const QString& category, const QString& message);

// The message with every long data URL shortened to its head and its length:
// "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAA... (1,048,600 characters)".
QString ShortenDataUrls(const QString& message);

} // namespace LoggingListeners

} // namespace shell
