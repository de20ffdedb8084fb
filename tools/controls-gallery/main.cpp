// controls-gallery [--page NAME] [--theme light|dark] [--language CODE] [--screenshots DIR]
// Shows the shared controls one page at a time. With --screenshots it saves
// every page in both themes as DIR/<page>-<theme>.png and exits; any QML
// warning makes it exit with 1.
#include "GalleryController.h"
#include "GalleryTrees.h"

#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/WindowServices.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)

namespace {

int qmlWarnings = 0;

void CountQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool fromQml = qstrcmp(context.category, "qml") == 0 || qstrcmp(context.category, "js") == 0 ||
                         message.contains(QLatin1String(".qml:")) || message.contains(QLatin1String("qrc:/"));
    if (type >= QtWarningMsg && fromQml)
        ++qmlWarnings;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool SaveEveryPage(QQuickWindow& window, GalleryController& controller, const QString& folder) {
    QDir().mkpath(folder);
    bool saved = true;
    for (const QString& page : controller.pages()) {
        controller.setPage(page);
        for (const bool dark : {false, true}) {
            controller.setTheme(dark);
            QCoreApplication::processEvents();
            const QString path = QDir(folder).filePath(page + (dark ? "-dark.png" : "-light.png"));
            if (!window.grabWindow().save(path)) {
                std::fprintf(stderr, "controls-gallery: could not save %s\n", qPrintable(path));
                saved = false;
            }
        }
    }
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption pageOption("page", "The page to open.", "name");
    const QCommandLineOption themeOption("theme", "light or dark.", "theme", "light");
    const QCommandLineOption languageOption("language", "A two-letter language code.", "code");
    const QCommandLineOption screenshotsOption("screenshots", "Save every page in both themes, then exit.", "folder");
    parser.addOptions({pageOption, themeOption, languageOption, screenshotsOption});
    parser.process(application);
    const bool screenshots = parser.isSet(screenshotsOption);

    qInstallMessageHandler(CountQmlWarnings);
    if (screenshots)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QTemporaryDir settings;
    shell::RemoteConfigStatic remoteConfig;
    shell::SettingsPreferences preferences(QDir(settings.path()).filePath("settings.ini"));
    shell::I18n i18n(remoteConfig, &preferences);
    shell::LocalisationBridge localisation(i18n);
    shell::FontRegistry::Application().Register();
    shell::ColorResources colors;
    shell::ThemeColorSets::Load(colors);
    shell::AppColors::SetResources(&colors);
    shell::ThemeBridge theme(colors);
    GalleryController controller(colors, localisation);
    controller.setTheme(parser.value(themeOption) == QLatin1String("dark"));
    if (parser.isSet(languageOption))
        controller.setLanguage(parser.value(languageOption));
    if (parser.isSet(pageOption))
        controller.setPage(parser.value(pageOption));
    GalleryTrees trees;

    int status = 0;
    {
        QQmlEngine engine;
        shell::SetUpEngine(engine, theme, localisation);
        engine.rootContext()->setContextProperty(QStringLiteral("gallery"), &controller);
        engine.rootContext()->setContextProperty(QStringLiteral("trees"), &trees);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) {
            std::fprintf(stderr, "controls-gallery: %s\n", qPrintable(component.errorString()));
            return 1;
        }
        if (screenshots) {
            window->show();
            if (!SaveEveryPage(*window, controller, parser.value(screenshotsOption)))
                status = 1;
        } else {
            window->show();
            status = application.exec();
        }
        // Cached images keep textures that only a release frees before the window goes: leave the
        // page (its images go), draw once without it, then release.
        controller.setPage(controller.pages().first());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window->isVisible())
            (void)window->grabWindow();
        window->releaseResources();
        shell::WindowServices::Retire(*window);
    }
    shell::AppColors::SetResources(nullptr);
    if (qmlWarnings > 0) {
        std::fprintf(stderr, "controls-gallery: %d QML warning(s)\n", qmlWarnings);
        return 1;
    }
    return status;
}
