// The editor's output costs: the print-and-cut PDF of a crowded sheet with a
// large photo, Start's network check against one simulated cutter, and the
// multicast-DNS search when every host it names stays silent.
#include "document/CraftingDocument.h"
#include "Waits.h"
#include "document/PathElement.h"
#include "document/RootElement.h"
#include "document/image/RasterImageElement.h"
#include "SimulatorEngine.h"
#include "NoiseImage.h"
#include "TcpFrontEnd.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "editor/output/PrintAndCutPdf.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/preferences/SettingsPreferences.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTemporaryDir>


namespace {

// Noise barely compresses: a PNG of about 10 MB.
std::vector<std::uint8_t> NoisePng() { return benchsupport::NoiseImageFile(1800, 1400, "PNG", 0, 11); }

// 200 filled print shapes over an A4 sheet and one large photo.
std::unique_ptr<document::ICraftingDocument> Sheet() {
    auto doc = document::CraftingDocument::Create();
    doc->SetupEmptyDocument(210, 297);
    auto& root = dynamic_cast<document::RootElement&>(*doc->RootElement());
    for (int i = 0; i < 200; ++i) {
        auto path = std::make_unique<document::PathElement>();
        path->SetPathD("M 0 0 C 10 -5 20 5 25 0 L 25 12 Q 12 20 0 12 Z");
        path->SetFill(document::CraftingDocumentRGB{std::uint8_t(i), 90, 160});
        path->SetTransform(document::CraftingMatrix{1, 0, 0, 1, float(i % 10) * 19, float(i / 10) * 13});
        root.Add(std::move(path));
    }
    root.Add(document::RasterImageElement::CreateFromImageFileBytes(NoisePng()));
    return doc;
}

void CreatePdfAsStream(benchmark::State& state) {
    shell::RemoteConfigStatic config;
    shell::I18n i18n(config, nullptr);
    const auto doc = Sheet();
    const std::vector<document::ICraftingDocumentElement*> elements = doc->Elements().toVector();
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto result = editor::PrintAndCutPdf::CreatePdfAsStream(210, 297, true, elements, i18n);
        bytes = result.stream.size();
        benchmark::DoNotOptimize(result.stream.data());
    }
    state.counters["pdf_MB"] = double(bytes) / 1e6;
}
BENCHMARK(CreatePdfAsStream)->Unit(benchmark::kMillisecond);

// The benchmark's own loopback block.
QString Loopback(int n) { return QStringLiteral("127.9.238.%1").arg(n); }

// Hosts named by the resolver, as the platform's would give them.
struct FixedZeroconf final : cutter::IZeroconf {
    Hosts hosts;
    bool IsSupportedByDevice() override { return true; }
    QCoro::Task<std::pair<cutter::ZeroconfStatus, Hosts>> ResolveAsync(QString, std::optional<int>) override {
        co_return std::make_pair(cutter::ZeroconfStatus::ok, hosts);
    }
};

// Start's check of a Wi-Fi cutter that answers at its saved address.
void StartNetworkCheck(benchmark::State& state) {
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd cutter(engine, QHostAddress(Loopback(1)));
    if (!cutter.listen()) {
        state.SkipWithError("the simulator cannot listen");
        return;
    }
    QTemporaryDir dir;
    auto preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath("settings.ini"));
    auto machines = std::make_shared<cutter::CraftingMachinesService>(preferences, nullptr);
    cutter::CraftingMachinesItem saved;
    saved.SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
    saved.SetLastKnownIPAddress(Loopback(1));
    // As the cutter reports it.
    saved.SetMacAddress(QString::fromLatin1(cuttersim::MachineSettings().mac).toLower());
    machines->AddOrMergeMachine(saved);
    editor::EditorServices services;
    services.preferences = preferences;
    services.machines = machines;
    services.zeroconf = std::make_shared<FixedZeroconf>();
    services.probes = std::make_shared<cutter::ReachableDevices>(nullptr);
    editor::CraftingMachineCanvasPageViewModel vm(services);
    for (auto _ : state) {
        const auto machine = benchsupport::Await(vm.Machines()->VerifyCraftingProjectSendMachine(true),
                                                 "VerifyCraftingProjectSendMachine");
        if (!machine) state.SkipWithError("the cutter did not answer");
    }
}
BENCHMARK(StartNetworkCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hosts that take the connection but never answer: each costs the probe's waits.
void FindCuttersSilentHosts(benchmark::State& state) {
    cuttersim::MachineSettings silent;
    silent.fixedReplies = {{"RPGHEAD", ""}};
    std::vector<std::unique_ptr<cuttersim::SimulatorEngine>> engines;
    std::vector<std::unique_ptr<cuttersim::TcpFrontEnd>> hosts;
    auto zeroconf = std::make_shared<FixedZeroconf>();
    for (int n = 10; n < 10 + state.range(0); ++n) {
        engines.push_back(std::make_unique<cuttersim::SimulatorEngine>(silent));
        hosts.push_back(std::make_unique<cuttersim::TcpFrontEnd>(*engines.back(), QHostAddress(Loopback(n))));
        hosts.back()->listen();
        zeroconf->hosts.append({Loopback(n), QStringLiteral("Silent")});
    }
    const auto probes = std::make_shared<cutter::ReachableDevices>(nullptr);
    for (auto _ : state) {
        const auto found =
            benchsupport::Await(editor::CraftingMachinesRegion::FindCutters_mDNS(zeroconf, probes), "FindCutters_mDNS");
        if (!found.empty()) state.SkipWithError("a silent host was taken for a cutter");
    }
}
BENCHMARK(FindCuttersSilentHosts)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
