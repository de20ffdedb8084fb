#include "app/App.h"

#include "app/AppNavigationTable.h"
#include "app/WindowFit.h"
#include "cloud/IAppConnectivityService.h"
#include "cloud/connectivity/IConnectivitySource.h"
#include "cloud/store/IRecentFilesService.h"
#include "cloud/sync/IVaultSynchronizeService.h"
#include "controls/ControlServices.h"
#include "controls/platform/ImageFixBase.h"
#include "core/IPreferences.h"
#include "gfx/DrawingPool.h"
#include "shell/II18n.h"
#include "shell/crash/CrashLogs.h"
#include "shell/crash/LocalCrashReporter.h"
#include "shell/crash/LoggingListeners.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/OpenUrl.h"
#include "shell/navigation/ViewFactory.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/ArrowKeys.h"
#include "shell/platform/CloseRequestHandler.h"
#include "shell/platform/ColorSchemeWatcher.h"
#include "shell/platform/ResumeWatcher.h"
#include "shell/platform/UserFileWrites.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/TextStyles.h"
#include "shell/theme/ThemeColorSets.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_AppPlugin)

namespace app {
namespace PreferencesKeys = shell::PreferencesKeys;

App::App(Options options) : m_options(std::move(options)), m_table(MakeNavigationTable()) {
    if (m_options.dataFolder.isEmpty())
        m_options.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);

    PlatformContext context;
    // Tests that start the program give it a keyring entry of its own: the
    // keyring they share holds other tests' sign-ins.
    if (const QString service = qEnvironmentVariable("STITCHWORK_TEST_KEYRING_SERVICE"); !service.isEmpty())
        context.keyringService = service;
    context.activation = &m_activation;
    context.settingsFile = m_options.settingsFile;
    context.systemBus = m_options.systemBus;
    context.localDataFolder = m_options.dataFolder;
    RegisterPlatformTypes(m_registry, context);
    RegisterTypes(m_registry, context);

    m_colors = std::make_unique<shell::ColorResources>();
    m_themeBridge = std::make_unique<shell::ThemeBridge>(*m_colors);
    m_localisation = std::make_unique<shell::LocalisationBridge>(*m_registry.resolve<shell::II18n>());
    // Taskbars and window switchers show the application's own mark.
    QIcon icon(QStringLiteral(":/icons/org.stitchwork.Stitchwork.svg"));
    icon.addFile(QStringLiteral(":/icons/org.stitchwork.Stitchwork-48.png"), QSize(48, 48));
    QGuiApplication::setWindowIcon(icon);
    // The controls' plain style on every desktop, so pages look the same everywhere.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine = std::make_unique<QQmlEngine>();
    shell::SetUpEngine(*m_engine, *m_themeBridge, *m_localisation);
    QQmlComponent main(m_engine.get());
    main.setData("import Stitchwork.App\nMain {}\n", QUrl());
    // Until the graphics driver is in (beforeWindow waits for it), the first
    // page's QML is compiled and its network watch, which loads a plugin, made.
    WarmFirstPage();
    if (m_options.beforeWindow)
        m_options.beforeWindow();
    if (m_options.completeFirstParameters && !m_options.completeFirstParameters(m_options.firstParameters))
        return;
    // Sized before it is shown.
    QObject* window = main.beginCreate(m_engine->rootContext());
    if (window) {
        RestoreLaunchSize(window);
        main.completeCreate();
    }
    m_window = qobject_cast<QQuickWindow*>(window);
    if (!m_window)
        qFatal("The main window could not be made: %s", qPrintable(main.errorString()));
    QQmlEngine::setObjectOwnership(m_window, QQmlEngine::CppOwnership);
    m_services = std::make_unique<shell::WindowServices>(m_registry, m_table, *m_engine, *m_window);
    m_services->RegisterInto(m_registry);
    m_registry.seal();
    // The shared controls reach the dialogs and the double-tap guard through this.
    m_controlServices = std::make_unique<controls::ControlServices>(m_services->Dialogs(), shell::ClickHandler::Instance());
    m_controlServices->SetNavigation(&m_services->Navigation());
    controls::ControlServices::Attach(m_engine.get(), m_controlServices.get());
    // Page layouts' links read remote settings from this container.
    shell::OpenUrl::SetRemoteConfigResolver([this] { return m_registry.tryResolve<shell::IRemoteConfig>(); });
    // After the window services' own close watch, so the prompt sees a close first.
    m_closeRequest = std::make_unique<shell::CloseRequestHandler>(m_registry, *m_window, [this] { StoreLaunchSize(); });
    m_arrowKeys = std::make_unique<shell::ArrowKeys>(m_registry);
    QCoreApplication::instance()->installEventFilter(m_arrowKeys.get());
}

App::~App() {
    if (!m_window)
        return;
    QCoreApplication::instance()->removeEventFilter(m_arrowKeys.get());
    m_closeRequest.reset();
    shell::OpenUrl::SetRemoteConfigResolver(nullptr);
    if (m_options.installLoggingListeners)
        shell::LoggingListeners::Remove();
    if (shell::ICrashReporter::Current() == m_crashReporter.get()) {
        shell::ICrashReporter::SetCurrent(nullptr);
        gfx::DrawingPool::setFailureReport(nullptr);
    }
    m_controlServices.reset();
    m_services.reset();
    shell::WindowServices::Retire(*m_window);
    delete m_window;
    m_engine.reset();
    shell::AppColors::SetResources(nullptr);
}

QCoro::Task<bool> App::OnInitialized() {
    // 1. The application-wide resources: the embedded fonts and the colour
    // dictionary of both themes.
    shell::FontRegistry::Application().Register();
    // Text that no style reaches shows the theme's face rather than the system's.
    QGuiApplication::setFont(shell::TextStyles::ApplicationFont());

    const bool colorsLoaded = shell::ThemeColorSets::Load(*m_colors, m_options.themeColors);
    if (!colorsLoaded)
        shell::ThemeColorSets::Load(*m_colors);
    shell::AppColors::SetResources(m_colors.get());
    m_startupLog << QStringLiteral("InitializeComponent");
    // 2.-4. Crash logs, then the reporter that carries them.
    m_crashLogs = std::make_unique<shell::CrashLogs>(m_options.dataFolder);
    m_crashLogs->ReduceCrashLogs();
    m_startupLog << QStringLiteral("ReduceCrashLogs");
    m_crashReporter = std::make_unique<shell::LocalCrashReporter>(m_options.dataFolder);
    m_crashLogs->MaybeRegisterCrashAttachments(*m_crashReporter);
    m_startupLog << QStringLiteral("MaybeRegisterCrashAttachments");
    shell::ICrashReporter::SetCurrent(m_crashReporter.get());
    // A drawing task that fails is reported as a handled error, on this thread.
    gfx::DrawingPool::setFailureReport([](const char* source, const std::string& what) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [source = QString::fromLatin1(source), what = QString::fromStdString(what)] {
                if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
                    reporter->TrackError(what, {{QStringLiteral("Source"), source}});
            },
            Qt::QueuedConnection);
    });
    m_startupLog << QStringLiteral("StartCrashReporting");
    if (!colorsLoaded)
        m_crashReporter->TrackError(QStringLiteral("The theme colours could not be read from %1; the built-in light "
                                                   "colours are shown")
                                        .arg(m_options.themeColors));
    // 5. Toolkit warnings reach the reporter.
    if (m_options.installLoggingListeners)
        shell::LoggingListeners::SetupLoggingListeners(*m_crashReporter);
    m_startupLog << QStringLiteral("SetupLoggingListeners");
    // 6. The theme the desktop asks for, now and on every change.
    m_colorScheme = std::make_unique<shell::ColorSchemeWatcher>(m_options.sessionBus);
    // Without its own table the application stays in the built-in light colours.
    SetTheme(colorsLoaded ? m_colorScheme->ReadNow() : shell::AppTheme::Light);
    if (colorsLoaded)
        connect(m_colorScheme.get(), &shell::ColorSchemeWatcher::requestedThemeChanged, this, &App::SetTheme);
    m_resume = std::make_unique<shell::ResumeWatcher>(m_options.systemBus);
    connect(m_resume.get(), &shell::ResumeWatcher::resumed, this, &App::OnResume);
    m_startupLog << QStringLiteral("SetTheme");
    // Projects a kill interrupted are made whole before any page reopens one.
    RepairProjectStore();
    // 9. The first page; a failure is written out and start-up ends.
    const shell::NavigationResult result =
        co_await m_services->Navigation().NavigateAsync(m_options.firstPage, m_options.firstParameters);
    m_startupLog << QStringLiteral("Navigate ") + m_options.firstPage;
    m_warmed.clear();
    // What the repair made of the last run's work is said once a page shows.
    if (const auto store = m_registry.tryResolve<cloud::IRecentFilesService>())
        shell::FireAndForgetSafeAsync(
            cloud::TellOfWork(m_registry.tryResolve<shell::IPageDialogService>(), store->TakeWorkNotices()));
    if (!result.Success) {
        std::printf("%s\n", qPrintable(result.Exception));
        std::fflush(stdout);
        co_return false;
    }
    co_return true;
}

void App::WarmFirstPage() {
    for (const QString& segment : m_options.firstPage.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const shell::NavigationTable::Row* row = m_table.findPage(segment);
        if (!row || row->module.isEmpty())
            continue;
        // Held until the first navigation has used the compiled types.
        auto component = std::make_unique<QQmlComponent>(m_engine.get());
        component->setData(shell::ViewFactory::Document(row->module, row->type), QUrl());
        m_warmed.push_back(std::move(component));
    }
    m_registry.tryResolve<cloud::IConnectivitySource>();
}

void App::RepairProjectStore() {
    try {
        const auto store = m_registry.resolve<cloud::IRecentFilesService>();
        const auto preferences = m_registry.resolve<core::IPreferences>();
        store->RepairStore(preferences->Get(QStringLiteral("CraftingProjectID"), QString()));
        // And what a killed save left beside a file of the user's.
        shell::UserFileWrites::RemoveLeftovers(*preferences);
    } catch (const std::exception& error) {
        m_crashReporter->TrackError(QString::fromStdString(error.what()));
    }
}

void App::Activate() {
    if (m_window->windowStates() & Qt::WindowMinimized)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    if (!m_window->isVisible())
        m_window->setVisible(true);
    m_window->raise();
    m_window->requestActivate();
}

void App::SetTheme(shell::AppTheme theme) {
    m_theme = theme;
    // Unspecified counts as light.
    shell::ThemeColorSets::Apply(*m_colors, theme == shell::AppTheme::Dark ? shell::AppTheme::Dark
                                                                            : shell::AppTheme::Light);
}

void App::RestoreLaunchSize(QObject* window) {
    auto preferences = m_registry.resolve<core::IPreferences>();
    const int width = preferences->Get(QLatin1String(PreferencesKeys::LaunchWindowWidth), 0);
    const int height = preferences->Get(QLatin1String(PreferencesKeys::LaunchWindowHeight), 0);
    // The first start asks for the window's own size.
    const QSize asked = width > 0 && height > 0 ? QSize(width, height)
                                                : QSize(window->property("width").toInt(), window->property("height").toInt());
    const QSize minimum(window->property("minimumWidth").toInt(), window->property("minimumHeight").toInt());
    const std::optional<QSize> given = m_options.availableScreenSize;
    auto available = [given] {
        if (given)
            return QRect(QPoint(0, 0), *given);
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    auto* shown = qobject_cast<QWindow*>(window);
    if (!shown)
        return;
    m_windowFit = new FirstWindowFit(*shown, asked, minimum, available, m_options.windowFrame);
    m_windowFit->PlaceBeforeShowing();
}

void App::StoreLaunchSize() {
    auto preferences = m_registry.resolve<core::IPreferences>();
    preferences->Set(QLatin1String(PreferencesKeys::LaunchWindowWidth), m_window->width());
    preferences->Set(QLatin1String(PreferencesKeys::LaunchWindowHeight), m_window->height());
}

void App::OnResume() {
    emit resumed();
    controls::ImageFixBase::Instance().ScheduleUpdate(QStringLiteral("Resuming"));
    shell::FireAndForgetSafeAsync(SynchronizeAppVaultOnResume());
}

QCoro::Task<> App::SynchronizeAppVaultOnResume() {
    const auto synchronizer = m_registry.tryResolve<cloud::IVaultSynchronizeService>();
    const auto connectivity = m_registry.tryResolve<cloud::IAppConnectivityService>();
    if (!synchronizer || !connectivity || !connectivity->IsConnected())
        co_return;
    co_await synchronizer->SynchronizeOnDemandAsync();
}

} // namespace app
