// A theme switch with 500 themed labels on screen, and registering the six
// embedded fonts.
#include "ThemedScene.h"
#include "shell/theme/FontRegistry.h"

#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)

namespace {

// 500 labels across the text styles, shown in a 1280 x 800 window.
class LabelsScene : public ThemedScene {
public:
    LabelsScene() : ThemedScene(R"(
import QtQuick
import Stitchwork.Controls
Grid {
    columns: 10
    Repeater {
        model: 500
        AppLabel {
            required property int index
            width: 128; height: 16
            styleClass: [["LabelCaption"], ["LabelCaptionLight"], ["LabelValidationError"], ["ListLabelDesc"]][index % 4]
            text: "Label " + index
        }
    }
}
)") {
        Build();
        Frame();
    }
};

// The switch itself: 48 keys copied and every label's colour binding re-read.
void BM_ThemeSwitch500Labels(benchmark::State& state) {
    LabelsScene scene;
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        scene.Switch(dark);
    }
}
BENCHMARK(BM_ThemeSwitch500Labels)->Unit(benchmark::kMillisecond);

// The switch and the next frame of the window (software renderer, read back).
void BM_ThemeSwitch500LabelsWithFrame(benchmark::State& state) {
    LabelsScene scene;
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        scene.Switch(dark);
        benchmark::DoNotOptimize(scene.Frame());
    }
}
BENCHMARK(BM_ThemeSwitch500LabelsWithFrame)->Unit(benchmark::kMillisecond);

// Start-up: the six embedded fonts added to the font database (and removed).
void BM_RegisterSixFonts(benchmark::State& state) {
    for (auto _ : state) {
        shell::FontRegistry registry;
        benchmark::DoNotOptimize(registry.Register());
    }
}
BENCHMARK(BM_RegisterSixFonts)->Unit(benchmark::kMillisecond);

} // namespace
