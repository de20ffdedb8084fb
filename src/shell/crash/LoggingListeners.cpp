#include "shell/crash/LoggingListeners.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace shell::LoggingListeners {
namespace {

std::atomic<ICrashReporter*> listenerReporter{nullptr};
QtMessageHandler previous = nullptr;
thread_local bool reporting = false;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous)
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    ICrashReporter* reporter = listenerReporter;
    // A report that itself logs must not recurse.
    if (type != QtWarningMsg || !reporter || reporting)
        return;
    reporting = true;
    Warning(*reporter, QString::fromUtf8(context.category ? context.category : "default"), message);
    reporting = false;
}

} // namespace

void Warning(ICrashReporter& reporter, const QString& category, const QString& message) {
    reporter.TrackError(message, {{QStringLiteral("level"), QStringLiteral("Warning")},
                                  {QStringLiteral("category"), category}});
}

void SetupLoggingListeners(ICrashReporter& reporter) {
    listenerReporter = &reporter;
    QtMessageHandler old = qInstallMessageHandler(Handle);
    if (old != Handle)
        previous = old;
}

void Remove() {
    listenerReporter = nullptr;
    qInstallMessageHandler(previous);
    previous = nullptr;
}

} // namespace shell::LoggingListeners
