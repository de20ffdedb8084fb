// A help-mode tap over a page of 2,000 items (it must stay well inside one
// 16 ms frame), and one paint of the progress ring at 200 x 200.
#include "controls/help/HelpView.h"
#include "controls/progress/ProgressRing.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "shell/viewmodels/Command.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)

namespace {

// 40 panels of 49 controls with topics under an overlay: 2,003 items.
class HelpScene {
public:
    HelpScene() : m_command([this](const QVariant&) { ++m_hits; }) {
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&m_engine);
        component.setData(R"(
import QtQuick
import Stitchwork.Controls
Item {
    width: 1000; height: 1000
    Item {
        id: content
        anchors.fill: parent
        Repeater {
            model: 40
            Item {
                required property int index
                x: (index % 8) * 120; y: Math.floor(index / 8) * 190; width: 120; height: 190
                Repeater {
                    model: 49
                    Rectangle {
                        required property int index
                        x: (index % 7) * 16; y: Math.floor(index / 7) * 26; width: 15; height: 25
                        HelpView.topic: "helpid_emb_canvas"
                    }
                }
            }
        }
    }
    HelpView { objectName: "overlay"; anchors.fill: parent; searchElement: content; isInHelpMode: true }
}
)",
                          QUrl());
        m_root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!m_root)
            qFatal("%s", qPrintable(component.errorString()));
        m_overlay = m_root->findChild<controls::HelpView*>(QStringLiteral("overlay"));
        m_overlay->SetHelpCommand(&m_command);
    }

    void Tap(float x, float y) { m_overlay->HandleTap(x, y); }
    int Hits() const { return m_hits; }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_root;
    controls::HelpView* m_overlay = nullptr;
    int m_hits = 0;
    shell::Command m_command;
};

// Arg 0: a tap on the last control (found last); 1: a tap between controls (every item visited).
void BM_HelpTap2000Items(benchmark::State& state) {
    HelpScene scene;
    const bool miss = state.range(0) == 1;
    const float x = 7 * 120 + 6 * 16 + 5, y = 4 * 190 + 6 * 26 + 5;
    for (auto _ : state)
        scene.Tap(miss ? x + 13 : x, y);
    if (scene.Hits() != (miss ? 0 : static_cast<int>(state.iterations())))
        state.SkipWithError("the tap found the wrong control");
}
BENCHMARK(BM_HelpTap2000Items)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ProgressRingPaint200(benchmark::State& state) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(200, 200, gfx::ColorType::ARGB32Premul);
    gfx::Canvas canvas(bitmap);
    controls::ProgressRingLook look;
    look.progress = 0.6;
    look.strokeWidth = 24;
    for (auto _ : state) {
        controls::DrawProgressRing(canvas, 200, 200, look);
        canvas.flush();
        benchmark::DoNotOptimize(bitmap.getPixel(100, 100));
    }
}
BENCHMARK(BM_ProgressRingPaint200)->Unit(benchmark::kMicrosecond);

} // namespace
