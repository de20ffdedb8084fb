// Templated items: creating 200 icon tiles ("TabButtonItemTemplate", each a
// tree of its own) in a shown window, and a theme switch with them shown.
#include "ThemedScene.h"

#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)

namespace {

constexpr const char* kTiles = R"(
import QtQuick
import Stitchwork.Controls
Grid {
    columns: 20
    spacing: 4
    Repeater {
        model: 200
        ToggleButtonItem {
            required property int index
            icon: ["\ue963", "\ue964", "\ue965"][index % 3]
            selected: index % 7 === 0
            controlTemplate: Templates.tabButtonItemTemplate
        }
    }
}
)";

// Creating the 200 tiles with their trees, and the frame that first shows them.
void BM_Create200TabTiles(benchmark::State& state) {
    ThemedScene scene(kTiles);
    for (auto _ : state) {
        scene.Build();
        benchmark::DoNotOptimize(scene.Frame());
    }
}
BENCHMARK(BM_Create200TabTiles)->Unit(benchmark::kMillisecond);

// A theme switch with the 200 tiles shown, and the next frame.
void BM_ThemeSwitch200TabTiles(benchmark::State& state) {
    ThemedScene scene(kTiles);
    scene.Build();
    scene.Frame();
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        scene.Switch(dark);
        benchmark::DoNotOptimize(scene.Frame());
    }
}
BENCHMARK(BM_ThemeSwitch200TabTiles)->Unit(benchmark::kMillisecond);

} // namespace
