#include "shell/platform/GuardedCall.h"

#include "shell/crash/ICrashReporter.h"

#include <QLoggingCategory>
#include <QString>

namespace shell {
namespace {

Q_LOGGING_CATEGORY(lcDesktop, "stitchwork.desktop")

} // namespace

void ReportHandlerFailure(const char* source, std::exception_ptr failure) {
    QString what = QStringLiteral("unknown exception");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        what = QString::fromStdString(error.what());
    } catch (...) {
    }
    qCWarning(lcDesktop).noquote() << source << "failed:" << what;
    if (ICrashReporter* reporter = ICrashReporter::Current())
        reporter->TrackError(what, {{QStringLiteral("Source"), QString::fromLatin1(source)}});
}

bool GuardedCall(const char* source, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        ReportHandlerFailure(source, std::current_exception());
        return false;
    }
}

} // namespace shell
