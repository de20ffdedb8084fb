#include "shell/viewmodels/FireAndForget.h"

#include "shell/crash/ICrashReporter.h"

#include <QDebug>

namespace shell {
namespace {

QCoro::Task<> AwaitAndReport(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        if (ICrashReporter* reporter = ICrashReporter::Current())
            reporter->TrackError(QString::fromUtf8(error.what()));
        else
            qWarning().noquote() << "Unreported task failure:" << error.what();
    } catch (...) {
        if (ICrashReporter* reporter = ICrashReporter::Current())
            reporter->TrackError(QStringLiteral("Unknown failure"));
    }
}

} // namespace

void FireAndForgetSafeAsync(QCoro::Task<> task) { AwaitAndReport(std::move(task)); }

} // namespace shell
