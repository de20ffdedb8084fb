#include "app/App.h"
#include "shell/navigation/WindowServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

// A plain message beats Qt's platform-plugin abort when there is no display.
bool hasUsableDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal") || platform.startsWith("vnc"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// stitchwork [--page <Name> [key=value ...]]: the first page and its parameters.
bool ParseArguments(const QStringList& arguments, app::App::Options& options) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != QLatin1String("--page"))
            continue;
        if (i + 1 >= arguments.size())
            return false;
        options.firstPage = arguments[i + 1];
        for (int j = i + 2; j < arguments.size() && !arguments[j].startsWith(QLatin1String("--")); ++j) {
            const qsizetype equals = arguments[j].indexOf(QLatin1Char('='));
            if (equals <= 0)
                return false;
            options.firstParameters.Add(arguments[j].left(equals), arguments[j].mid(equals + 1));
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (!hasUsableDisplay()) {
        std::fprintf(stderr,
                     "stitchwork: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it from a desktop session, or under a virtual display: xvfb-run -a stitchwork\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Stitchwork");
    QApplication::setOrganizationName("Stitchwork");

    app::App::Options options;
    if (!ParseArguments(QApplication::arguments(), options)) {
        std::fprintf(stderr, "usage: stitchwork [--page <Name> [key=value ...]]\n");
        return 2;
    }
    app::App app(options);
    QQuickWindow* window = app.Window();

    // Start-up check for tests, packaging and the cold-start benchmark: report
    // the first frame that shows the first page, then quit.
    const bool exitWhenShown = qEnvironmentVariableIsSet("STITCHWORK_EXIT_WHEN_SHOWN");
    if (exitWhenShown) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&app, window, &sinceMain] {
            const QString page = app.Services().Navigation().TopName();
            if (page.isEmpty())
                return;
            const bool ok = window->isVisible() && window->minimumWidth() >= 1024 && window->minimumHeight() >= 768;
            std::printf("stitchwork: window %s %dx%d (minimum %dx%d), page %s, first frame after %lld ms\n",
                        ok ? "shown" : "NOT shown", window->width(), window->height(), window->minimumWidth(),
                        window->minimumHeight(), qPrintable(page), static_cast<long long>(sinceMain.elapsed()));
            std::fflush(stdout);
            QCoreApplication::exit(ok ? 0 : 1);
        });
    }
    // A first page that cannot be shown is written out; the window stays empty.
    app.OnInitialized().then([exitWhenShown](bool shown) {
        if (!shown && exitWhenShown)
            QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    return application.exec();
}
