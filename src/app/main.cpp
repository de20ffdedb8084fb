#include "app/App.h"
#include "app/CommandLineFile.h"
#include "app/HandedOverFiles.h"
#include "app/HelpShareContext.h"
#include "app/SingleInstance.h"
#include "app/WindowFit.h"
#include "core/FreedMemory.h"
#include "gfx/DetachedWork.h"
#include "shell/dialogs/HelpWebEngine.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/navigation/WindowServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A plain message beats Qt's platform-plugin abort when there is no display.
bool hasUsableDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal") || platform.startsWith("vnc"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The command this start was run as, for advice the user can run again: what
// the script that started it says it ran (STITCHWORK_STARTED_AS, as a shell
// takes it), else the program and its arguments as they were given, quoted
// for a shell where they need it.
std::string CommandAsRun(int argc, char* argv[]) {
    if (const QByteArray started = qgetenv("STITCHWORK_STARTED_AS").trimmed(); !started.isEmpty())
        return started.toStdString();
    std::string command;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool plain = !argument.empty() && argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                           "0123456789_@%+=:,./-") == std::string::npos;
        if (i > 0)
            command += ' ';
        if (plain) {
            command += argument;
            continue;
        }
        command += '\'';
        for (const char c : argument)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += '\'';
    }
    return command.empty() ? std::string("stitchwork") : command;
}

// stitchwork [--page <Name> [key=value ...]] [file.kyx]: the first page and its parameters.
bool ParseArguments(const QStringList& arguments, app::App::Options& options, QString& fileToOpen) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != QLatin1String("--page")) {
            if (!arguments[i].startsWith(QLatin1String("--")) && fileToOpen.isEmpty()) {
                fileToOpen = arguments[i];
                continue;
            }
            return false;
        }
        if (i + 1 >= arguments.size())
            return false;
        options.firstPage = arguments[++i];
        for (; i + 1 < arguments.size() && arguments[i + 1].contains(QLatin1Char('=')); ++i) {
            const qsizetype equals = arguments[i + 1].indexOf(QLatin1Char('='));
            if (equals <= 0)
                return false;
            options.firstParameters.Add(arguments[i + 1].left(equals), arguments[i + 1].mid(equals + 1));
        }
    }
    return true;
}

// The file a command line names, opened before the application object
// exists: only checked and opened, nothing read (reading draws pictures and
// asks for fonts, which need the application object). Qt's own options are
// not yet taken out of argv, so this is only a guess the real parse checks.
std::optional<app::OpenedCommandLineFile> OpenKyxEarly(int argc, char* argv[], QString& guessed) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    app::App::Options options;
    if (!ParseArguments(arguments, options, guessed) || guessed.isEmpty())
        return std::nullopt;
    return std::make_optional<app::OpenedCommandLineFile>(guessed);
}

// The file opened early when the guess was right; opened now otherwise.
app::OpenedCommandLineFile OpenedFile(std::optional<app::OpenedCommandLineFile> early, const QString& guessed,
                                      const QString& file) {
    if (early && guessed == file)
        return std::move(*early);
    return app::OpenedCommandLineFile(file);
}

// The program's end waits for no read of a design or picture (one inside
// Qt's SVG reader cannot be interrupted): once the application has ended and
// saved what it keeps, a read still under way ends the process here, before
// the application object would join the threads it runs on and before static
// destruction.
class EndsWithoutWaitingForReads {
public:
    explicit EndsWithoutWaitingForReads(const int& code) : m_code(code) {}
    ~EndsWithoutWaitingForReads() {
        if (gfx::DetachedWork::EndWithin(std::chrono::milliseconds(200)))
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(m_code);
    }
    EndsWithoutWaitingForReads(const EndsWithoutWaitingForReads&) = delete;
    EndsWithoutWaitingForReads& operator=(const EndsWithoutWaitingForReads&) = delete;

private:
    const int& m_code;
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    core::KeepFreedMemory();
    if (!hasUsableDisplay()) {
        std::fprintf(stderr,
                     "stitchwork: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it from a desktop session, or under a virtual display: xvfb-run -a %s\n",
                     CommandAsRun(argc, argv).c_str());
        return 2;
    }
    QString guessedFile;
    std::optional<app::OpenedCommandLineFile> earlyOpen = OpenKyxEarly(argc, argv, guessedFile);
    shell::PrepareHelpWebEngineSandbox();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Stitchwork");
    QApplication::setOrganizationName("Stitchwork");
    QApplication::setApplicationVersion(QStringLiteral(STITCHWORK_VERSION));
    // Both load on workers while the window's QML loads: the system's font
    // list (the theme asks for fonts when the window is made) and the help's
    // shared graphics context (installed just before the window is made).
    std::future<void> fontsListed = std::async(std::launch::async, [] { QFontDatabase::families(); });
    app::HelpShareContext helpContext;

    app::App::Options options;
    QString fileToOpen;
    if (!ParseArguments(QApplication::arguments(), options, fileToOpen)) {
        std::fprintf(stderr, "usage: stitchwork [--page <Name> [key=value ...]] [file.kyx]\n");
        return 2;
    }
    // One program per data folder: a later start brings the running window to
    // the front, hands it the file named here, and ends.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    app::SingleInstance instance(dataFolder);
    if (!fileToOpen.isEmpty())
        instance.SetFileToOpen(QFileInfo(fileToOpen).absoluteFilePath());
    switch (instance.Take()) {
    case app::SingleInstance::Claim::Own:
        break;
    case app::SingleInstance::Claim::HandedOver:
        std::printf("stitchwork: Stitchwork is already running; its window was brought to the front\n");
        if (fileToOpen.isEmpty())
            return 0;
        if (instance.FileHandedOver())
            std::printf("stitchwork: %s was handed to the running window\n", qPrintable(fileToOpen));
        else
            std::printf("stitchwork: %s was not opened: open it in the running window\n", qPrintable(fileToOpen));
        // A file that cannot be read is said here too; the running window says why as well.
        if (const app::OpenedCommandLineFile opened = OpenedFile(std::move(earlyOpen), guessedFile, fileToOpen);
            !opened.Failure().empty()) {
            std::fflush(stdout);
            std::fputs(opened.Failure().c_str(), stderr);
            return 1;
        }
        return 0;
    case app::SingleInstance::Claim::Unanswered:
    case app::SingleInstance::Claim::Blocked:
        std::fputs(qPrintable(instance.Refusal()), stderr);
        return 1;
    }
    const bool exitWhenShown = qEnvironmentVariableIsSet("STITCHWORK_EXIT_WHEN_SHOWN");
    const QString settlingPage = qEnvironmentVariable("STITCHWORK_EXIT_WHEN_SETTLED");
    // The file named here is read while the window shows the editor waiting
    // for it. What cannot be opened is said in the window; the test modes end at once.
    std::optional<app::CommandLineOpening> opening;
    if (!fileToOpen.isEmpty()) {
        opening.emplace(fileToOpen, OpenedFile(std::move(earlyOpen), guessedFile, fileToOpen));
        if (!opening->Failure().empty() && (exitWhenShown || !settlingPage.isEmpty())) {
            std::fputs(opening->Failure().c_str(), stderr);
            return 1;
        }
        opening->SetFirstPage(options);
    }
    options.dataFolder = dataFolder;
    options.beforeWindow = [&helpContext] { helpContext.Install(); };
    int code = 1;
    const EndsWithoutWaitingForReads ending(code);
    app::App app(options);
    QQuickWindow* window = app.Window();
    if (!window)
        return code;
    helpContext.HandTo(*window);
    QObject::connect(&instance, &app::SingleInstance::activationRequested, window, [&app] { app.Activate(); });
    app::HandedOverFiles handedOver(app.Registry());
    QObject::connect(&instance, &app::SingleInstance::openRequested, &handedOver, &app::HandedOverFiles::Open);

    // Start-up check for tests, packaging and the cold-start benchmark: report
    // the first frame that shows the first page, then quit.
    // A page name instead of "1" waits for that page (the first routed page of a start).
    const QString awaitedPage = qEnvironmentVariable("STITCHWORK_EXIT_WHEN_SHOWN");
    // The same for the whole arrival: with STITCHWORK_EXIT_WHEN_SETTLED naming a
    // page, the last frame before a second without one (the page's own
    // drawing done) is reported once that page is on top.
    // Both take a frame's time when it is swapped, on the thread that swaps it,
    // not when the window's thread gets to hear of it. What the frame shows is
    // read during its sync, while the window's thread waits (the only time the
    // render thread may read it); sync and swap run on one thread.
    struct FrameSeen {
        QString page;
        bool ok = false;
        QSize size, minimum;
    };
    const auto seen = std::make_shared<FrameSeen>();
    std::vector<QMetaObject::Connection> frameChecks;
    if (exitWhenShown || !settlingPage.isEmpty()) {
        frameChecks.push_back(QObject::connect(
            window, &QQuickWindow::afterSynchronizing, window,
            [&app, window, seen] {
                seen->page = app.Services().Navigation().TopName();
                // Held at the minimum the window was placed with.
                seen->ok = window->isVisible() && window->minimumSize() == app.WindowFit().Placement().minimum &&
                           !window->minimumSize().isEmpty();
                seen->size = window->size();
                seen->minimum = window->minimumSize();
            },
            Qt::DirectConnection));
    }
    // A first file that cannot be opened ends the test modes with no frame reported.
    const auto reported = std::make_shared<std::atomic_bool>(false);
    if (exitWhenShown) {
        frameChecks.push_back(QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [seen, sinceMain, awaitedPage, reported] {
                const FrameSeen& frame = *seen;
                if (frame.page.isEmpty() || (awaitedPage != QLatin1String("1") && frame.page != awaitedPage) ||
                    reported->exchange(true))
                    return;
                std::printf("stitchwork: window %s %dx%d (minimum %dx%d), page %s, first frame after %lld ms\n",
                            frame.ok ? "shown" : "NOT shown", frame.size.width(), frame.size.height(),
                            frame.minimum.width(), frame.minimum.height(), qPrintable(frame.page),
                            static_cast<long long>(sinceMain.elapsed()));
                std::fflush(stdout);
                const int code = frame.ok ? 0 : 1;
                QMetaObject::invokeMethod(qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection));
    }
    const auto lastFrame = std::make_shared<std::atomic<qint64>>(-1);
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(1000);
    // Ends before the locals the checks use (also for frames queued by then).
    QObject settleGuard;
    QObject::connect(&quiet, &QTimer::timeout, &settleGuard, [&app, lastFrame, settlingPage] {
        std::printf("stitchwork: page %s, settled after %lld ms\n", qPrintable(settlingPage),
                    static_cast<long long>(lastFrame->load()));
        std::fflush(stdout);
        QCoreApplication::exit(app.Services().Navigation().TopName() == settlingPage ? 0 : 1);
    });
    if (!settlingPage.isEmpty()) {
        frameChecks.push_back(QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [seen, sinceMain, settlingPage, lastFrame, &quiet] {
                if (seen->page != settlingPage)
                    return;
                lastFrame->store(sinceMain.elapsed());
                QMetaObject::invokeMethod(&quiet, [&quiet] { quiet.start(); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection));
    }
    // A first page that cannot be shown is written out; the window stays empty.
    app.OnInitialized().then([&app, &opening, exitWhenShown, settlingPage, reported](bool shown) {
        if (!shown && exitWhenShown)
            QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
        if (shown && opening) {
            const bool testMode = exitWhenShown || !settlingPage.isEmpty();
            opening->Begin(
                app,
                [reported](int ended) {
                    reported->store(true);
                    QTimer::singleShot(0, [ended] { QCoreApplication::exit(ended); });
                },
                !testMode);
        }
    });
    code = application.exec();
    // The first file said not to open: a failure also when the window was closed instead of OK.
    if (code == 0 && opening && opening->Failed())
        code = 1;
    // The window renders once more while the application object ends, after its services.
    for (const QMetaObject::Connection& check : frameChecks)
        QObject::disconnect(check);
    return code;
}
