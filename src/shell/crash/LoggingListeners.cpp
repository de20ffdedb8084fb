#include "shell/crash/LoggingListeners.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace shell::LoggingListeners {
namespace {

std::atomic<ICrashReporter*> listenerReporter{nullptr};
// None when Qt's own handler was the one before: standard error is then ours.
std::atomic<QtMessageHandler> previous{nullptr};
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

// Logging rules given ask for debug and info lines too.
bool chatterAsked() {
    return !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") || !qEnvironmentVariableIsEmpty("QT_LOGGING_CONF");
}

// Messages of Qt's that a normal start gives and that say nothing went wrong.
bool isChatter(QtMsgType type, const char* category, const QString& message) {
    // Qt's own categories write debug lines only when asked (QSG_INFO, QT_DEBUG_PLUGINS).
    if (type == QtDebugMsg || type == QtInfoMsg) return !category || std::strncmp(category, "qt.", 3) != 0;
    // The offscreen platform cannot size a window by hints; the window sizes itself.
    return type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()");
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QString message = ShortenDataUrls(text);
    if (const QtMessageHandler before = previous.load())
        before(type, context, message);
    else if (!isChatter(type, context.category, message) || chatterAsked())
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

namespace {

// Qt's own handler, told once from another: a reset answers with what was
// there and installs Qt's, which the next install answers with. Found at the
// program's first moment, before other threads log.
QtMessageHandler qtOwnHandler() {
    static const QtMessageHandler own = [] {
        const QtMessageHandler current = qInstallMessageHandler(nullptr);
        return qInstallMessageHandler(current);
    }();
    return own;
}

// Puts the handler first, the one before it (when not Qt's own) after it: one
// swap, so no message meanwhile reaches another handler.
void install() {
    const QtMessageHandler qtOwn = qtOwnHandler();
    const QtMessageHandler current = qInstallMessageHandler(Handle);
    if (current != Handle)
        previous = current == qtOwn ? nullptr : current;
}

// Pictures are read before the application object installs the listeners (a
// file named on the command line, on a worker): their messages are shortened
// from the moment the program has a Qt application.
bool installedAtStart = false;

void installAtStart() {
    install();
    installedAtStart = true;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAtStart)

void SetupLoggingListeners(ICrashReporter& reporter) {
    listenerReporter = &reporter;
    install();
}

void Remove() {
    listenerReporter = nullptr;
    if (installedAtStart)
        return;
    qInstallMessageHandler(previous);
    previous = nullptr;
}

} // namespace shell::LoggingListeners
