// The send dialog on screen: tinting the pen picture in the pen's colour
// (decode both pictures, modulate, draw the outline over it, encode PNG), and
// navigating from a page to the dialog until the frame that shows it, with the
// dialog talking to a simulated cutter on loopback.
#include "PageBenchServices.h"
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "app/AppNavigationTable.h"
#include "core/SystemClock.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "document/CraftingDocument.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/Analytics.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QCoro/QCoroTask>
#include <benchmark/benchmark.h>

#include <sstream>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

using VM = editor::SendToCutterPopupPageViewModel;

void BM_CreateTintedBitmap(benchmark::State& state) {
    const QString layer = QString::fromLatin1(VM::AssetsImagesLeftToolPenColorLayer);
    const QString pen = QString::fromLatin1(VM::AssetsImagesLeftToolPen);
    for (auto _ : state) {
        auto picture = VM::CreateTintedBitmap(layer, pen, QColor(30, 144, 255));
        if (picture.isNull()) {
            state.SkipWithError("no tinted picture");
            return;
        }
        benchmark::DoNotOptimize(picture.Bytes().constData());
    }
}
BENCHMARK(BM_CreateTintedBitmap)->Unit(benchmark::kMillisecond);

std::shared_ptr<document::ICraftingDocument> PenAndCut() {
    std::istringstream kyx(
        R"(<kyx version="1.0" width="300mm" height="300mm" viewBox="0 0 300 300" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path crafting-type="pen" pen-type="fabric-pen" fill="none" stroke="#ff0000" stroke-width="0.5" material-color="#ffffff" d="M 5 5 L 25 25" />)"
        R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#ffffff" d="M 10 10 L 60 10 L 60 40 Z" />)"
        "</kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(kyx);
    return doc;
}

// From the navigation call to the first frame that shows the dialog's page.
void BM_NavigateToDialogFirstFrame(benchmark::State& state) {
    static const bool once = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(once);
    QTemporaryDir dir;
    cuttersim::SimulatorEngine engine{cuttersim::MachineSettings{}};
    cuttersim::TcpFrontEnd frontEnd(engine, QHostAddress(QStringLiteral("127.9.253.1")));
    if (!frontEnd.listen()) {
        state.SkipWithError("the simulator did not listen");
        return;
    }
    shell::ServiceRegistry registry;
    benchsupport::AddPageServices(registry, dir.filePath(QStringLiteral("settings.ini")));
    registry.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>([](shell::ServiceRegistry& r) {
        return std::make_shared<editor::CraftingMaterialsService>(r.resolve<shell::IRemoteConfig>(), r.resolve<shell::II18n>());
    });
    registry.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
        [](shell::ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
    const shell::NavigationTable table = app::MakeNavigationTable();
    shell::FontRegistry::Application().Register();
    shell::ColorResources colors;
    shell::ThemeColorSets::Load(colors);
    shell::AppColors::SetResources(&colors);
    shell::ThemeBridge theme(colors);
    shell::LocalisationBridge texts(*registry.resolve<shell::II18n>());
    QQmlEngine qml;
    shell::SetUpEngine(qml, theme, texts);
    QQuickWindow window;
    window.resize(1280, 800);
    window.show();
    {
        shell::WindowServices services(registry, table, qml, window);
        services.RegisterInto(registry);
        auto& navigation = services.Navigation();
        QCoro::waitFor(navigation.NavigateAsync(QStringLiteral("/LoadingPage")));
        editor::SendToCutterSettings settings;
        settings.MaterialColor = QColor(255, 255, 255);
        settings.BladeKey = QStringLiteral("cut60");
        const auto document = PenAndCut();
        for (auto _ : state) {
            state.PauseTiming();
            auto connection = QCoro::waitFor(cutter::CutterConnectionFactory::MakeTCPIPConnection(QStringLiteral("127.9.253.1")));
            shell::NavigationParameters p;
            p.Add(QString::fromLatin1(VM::CraftingDocumentKey), QVariant::fromValue(document));
            p.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(settings));
            p.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(connection));
            bool shown = false;
            auto frame = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { shown = true; });
            state.ResumeTiming();
            QElapsedTimer clock;
            clock.start();
            const auto result = QCoro::waitFor(navigation.NavigateAsync(QStringLiteral("SendToCutterPopupPage"), p));
            while (result.Success && !shown && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            state.PauseTiming();
            QObject::disconnect(frame);
            if (!result.Success || !shown) {
                state.SkipWithError("the dialog was not shown");
                break;
            }
            QCoro::waitFor(navigation.GoBackAsync());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            state.ResumeTiming();
        }
        shell::WindowServices::Retire(window);
    }
    shell::AppColors::SetResources(nullptr);
}
BENCHMARK(BM_NavigateToDialogFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
