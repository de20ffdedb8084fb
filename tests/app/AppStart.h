#pragma once
// The application object started as main() starts it, in a folder of the
// test's own (its settings name no USB bridge) with the given bus as session
// and system bus, waiting until start-up has ended.
#include "app/App.h"

#include <QDBusConnection>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// The shown item of that name under `item`.
inline QQuickItem* Shown(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = Shown(child, name))
            return found;
    }
    return nullptr;
}

struct StartedApp {
    std::unique_ptr<app::App> app;
    std::optional<bool> shown; // none: start-up did not end
};

// Options for an application in `folder` on `bus`, opening `page`.
// `screen`: the available area the window fits (none: the platform's screen's);
// `frame`: the window manager's (none: the window's own once shown).
inline app::App::Options TestAppOptions(const QString& folder, const QDBusConnection& bus, const QString& page,
                                        std::optional<QSize> screen = QSize(1920, 1080),
                                        std::optional<QMargins> frame = QMargins()) {
    const QString settingsFile = QDir(folder).filePath("settings.ini");
    QSettings(settingsFile, QSettings::IniFormat).setValue("UsbBridgeProgram", QDir(folder).filePath("no-bridge-here"));
    app::App::Options options;
    options.dataFolder = folder;
    options.settingsFile = settingsFile;
    options.sessionBus = bus;
    options.systemBus = bus;
    options.firstPage = page;
    options.installLoggingListeners = false;
    // By default a desktop screen, not the offscreen platform's, whose window
    // manager draws no frame (the offscreen platform makes one up).
    options.availableScreenSize = screen;
    options.windowFrame = frame;
    return options;
}

// The application on options made by TestAppOptions (and changed as main() changes them).
inline StartedApp StartAppWith(const app::App::Options& options) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    StartedApp started{std::make_unique<app::App>(options), std::nullopt};
    started.app->OnInitialized().then([&started](bool ok) { started.shown = ok; });
    (void)QTest::qWaitFor([&] { return started.shown.has_value(); }, 10000);
    return started;
}

inline StartedApp StartApp(const QString& folder, const QDBusConnection& bus, const QString& page = "LoadingPage",
                           const QString& themeColors = {}, std::optional<QSize> screen = QSize(1920, 1080),
                           std::optional<QMargins> frame = QMargins()) {
    app::App::Options options = TestAppOptions(folder, bus, page, screen, frame);
    if (!themeColors.isEmpty())
        options.themeColors = themeColors;
    return StartAppWith(options);
}

} // namespace
