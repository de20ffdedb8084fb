// The send dialog on screen: tinting the pen picture in the pen's colour
// (decode both pictures, modulate, draw the outline over it, encode PNG), and
// navigating from a page to the dialog until the frame that shows it, with the
// dialog talking to a simulated cutter on loopback.
#include "PageBenchWindow.h"
#include "Waits.h"
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "document/CraftingDocument.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"

#include <QHostAddress>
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
    const QString layer = QString::fromLatin1(editor::SendToCutterPictures::AssetsImagesLeftToolPenColorLayer);
    const QString pen = QString::fromLatin1(editor::SendToCutterPictures::AssetsImagesLeftToolPen);
    for (auto _ : state) {
        auto picture = editor::SendToCutterPictures::CreateTintedBitmap(layer, pen, QColor(30, 144, 255));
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
    cuttersim::SimulatorEngine engine{cuttersim::MachineSettings{}};
    cuttersim::TcpFrontEnd frontEnd(engine, QHostAddress(QStringLiteral("127.9.253.1")));
    if (!frontEnd.listen()) {
        state.SkipWithError("the simulator did not listen");
        return;
    }
    editor_bench::PageBenchWindow page([](shell::ServiceRegistry& registry) {
        registry.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
            [](shell::ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
    });
    editor::SendToCutterSettings settings;
    settings.MaterialColor = QColor(255, 255, 255);
    settings.BladeKey = QStringLiteral("cut60");
    const auto document = PenAndCut();
    for (auto _ : state) {
        state.PauseTiming();
        auto connection = benchsupport::Await(cutter::CutterConnectionFactory::MakeTCPIPConnection(QStringLiteral("127.9.253.1")),
                                              "MakeTCPIPConnection");
        shell::NavigationParameters p;
        p.Add(QString::fromLatin1(VM::CraftingDocumentKey), QVariant::fromValue(document));
        p.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(settings));
        p.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(connection));
        state.ResumeTiming();
        const bool shown = page.NavigateUntilShown(QStringLiteral("SendToCutterPopupPage"), p);
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        page.GoBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavigateToDialogFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
