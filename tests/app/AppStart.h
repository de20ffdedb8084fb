#pragma once
// The application object started as main() starts it, in a folder of the
// test's own (its settings name no USB bridge) with the given bus as session
// and system bus, waiting until start-up has ended.
#include "app/App.h"

#include <QDBusConnection>
#include <QDir>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <memory>
#include <optional>

namespace {

struct StartedApp {
    std::unique_ptr<app::App> app;
    std::optional<bool> shown; // none: start-up did not end
};

inline StartedApp StartApp(const QString& folder, const QDBusConnection& bus, const QString& page = "LoadingPage",
                           const QString& themeColors = {}, QSize screen = QSize(1920, 1080)) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    const QString settingsFile = QDir(folder).filePath("settings.ini");
    QSettings(settingsFile, QSettings::IniFormat).setValue("UsbBridgeProgram", QDir(folder).filePath("no-bridge-here"));
    app::App::Options options;
    options.dataFolder = folder;
    options.settingsFile = settingsFile;
    options.sessionBus = bus;
    options.systemBus = bus;
    options.firstPage = page;
    options.installLoggingListeners = false;
    // A desktop screen, not the offscreen platform's 800 x 600.
    options.availableScreenSize = screen;
    if (!themeColors.isEmpty())
        options.themeColors = themeColors;
    StartedApp started{std::make_unique<app::App>(options), std::nullopt};
    started.app->OnInitialized().then([&started](bool ok) { started.shown = ok; });
    (void)QTest::qWaitFor([&] { return started.shown.has_value(); }, 10000);
    return started;
}

} // namespace
