#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

// A plain message beats Qt's platform-plugin abort when there is no display.
bool hasUsableDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal") || platform.startsWith("vnc"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!hasUsableDisplay()) {
        std::fprintf(stderr,
                     "stitchwork: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it from a desktop session, or under a virtual display: xvfb-run -a stitchwork\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("Stitchwork");
    QGuiApplication::setOrganizationName("Stitchwork");

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;

    // Start-up check for tests and packaging: report the shown window, then quit.
    if (qEnvironmentVariableIsSet("STITCHWORK_EXIT_WHEN_SHOWN")) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QTimer::singleShot(0, &app, [window] {
            const bool ok = window && window->isVisible() && window->minimumWidth() >= 1024 &&
                            window->minimumHeight() >= 768;
            std::printf("stitchwork: window %s %dx%d (minimum %dx%d)\n", ok ? "shown" : "NOT shown",
                        window ? window->width() : 0, window ? window->height() : 0,
                        window ? window->minimumWidth() : 0, window ? window->minimumHeight() : 0);
            QCoreApplication::exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
