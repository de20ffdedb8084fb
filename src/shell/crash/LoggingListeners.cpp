#include "shell/crash/LoggingListeners.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace shell::LoggingListeners {
namespace {

std::atomic<ICrashReporter*> listenerReporter{nullptr};
// None when Qt's own handler was the one before: standard error is then ours.
QtMessageHandler previous = nullptr;
bool installed = false;
bool chatterAsked = false;
thread_local bool reporting = false;

// A data URL this long or shorter is left as it is.
constexpr qsizetype kLongDataUrl = 128;
// The characters of its data that stay after its header.
constexpr qsizetype kKeptData = 24;

// Where a data URL that starts at `from` ends: at white space, a quote or a
// bracket that closes it, or the message's end.
qsizetype dataUrlEnd(const QString& text, qsizetype from) {
    qsizetype at = from;
    while (at < text.size()) {
        const QChar ch = text[at];
        if (ch.isSpace() || ch == u'"' || ch == u'\'' || ch == u')' || ch == u'<' || ch == u'>' || ch == u'`')
            break;
        ++at;
    }
    return at;
}

QString grouped(qsizetype number) {
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return digits;
}

// Messages of Qt's that a normal start gives and that say nothing went wrong.
bool isChatter(QtMsgType type, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return true;
    // The offscreen platform cannot size a window by hints; the window sizes itself.
    return type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()");
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QString message = ShortenDataUrls(text);
    if (previous)
        previous(type, context, message);
    else if (chatterAsked || !isChatter(type, message))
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

QString ShortenDataUrls(const QString& message) {
    static const QString kScheme = QStringLiteral("data:");
    qsizetype found = message.indexOf(kScheme, 0, Qt::CaseInsensitive);
    if (found < 0) return message;
    QString shortened;
    qsizetype copied = 0;
    for (; found >= 0; found = message.indexOf(kScheme, found + kScheme.size(), Qt::CaseInsensitive)) {
        if (found < copied) continue;
        const qsizetype end = dataUrlEnd(message, found);
        const qsizetype length = end - found;
        if (length <= kLongDataUrl) continue;
        const qsizetype comma = message.indexOf(u',', found);
        const qsizetype header = comma >= 0 && comma < end ? comma + 1 - found : kKeptData;
        const qsizetype kept = std::min(length, header + kKeptData);
        shortened += QStringView(message).mid(copied, found + kept - copied);
        shortened += QStringLiteral("... (%1 characters)").arg(grouped(length));
        copied = end;
        found = end - kScheme.size();
    }
    if (copied == 0) return message;
    shortened += QStringView(message).mid(copied);
    return shortened;
}

void Warning(ICrashReporter& reporter, const QString& category, const QString& message) {
    reporter.TrackError(message, {{QStringLiteral("level"), QStringLiteral("Warning")},
                                  {QStringLiteral("category"), category}});
}

void SetupLoggingListeners(ICrashReporter& reporter) {
    listenerReporter = &reporter;
    if (installed)
        return;
    // Resetting twice tells Qt's own handler (the second answer) from one of ours.
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    const QtMessageHandler qtOwn = qInstallMessageHandler(nullptr);
    previous = current == qtOwn ? nullptr : current;
    chatterAsked = !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") || !qEnvironmentVariableIsEmpty("QT_LOGGING_CONF");
    qInstallMessageHandler(Handle);
    installed = true;
}

void Remove() {
    listenerReporter = nullptr;
    if (!installed)
        return;
    qInstallMessageHandler(previous);
    previous = nullptr;
    installed = false;
}

} // namespace shell::LoggingListeners
