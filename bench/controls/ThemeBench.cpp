// A theme switch with 500 themed labels on screen, and registering the six
// embedded fonts.
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)

namespace {

// 500 labels across the text styles, shown in a 1280 x 800 window.
class LabelsScene {
public:
    LabelsScene() : m_i18n(m_config, nullptr), m_localisation(m_i18n), m_theme(m_colors) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        shell::FontRegistry::Application().Register();
        shell::ThemeColorSets::Load(m_colors);
        shell::AppColors::SetResources(&m_colors);
        shell::SetUpEngine(m_engine, m_theme, m_localisation);
        QQmlComponent component(&m_engine);
        component.setData(R"(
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
)",
                          QUrl());
        m_root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!m_root)
            qFatal("%s", qPrintable(component.errorString()));
        m_window.resize(1280, 800);
        m_root->setParentItem(m_window.contentItem());
        m_window.show();
        m_window.grabWindow();
    }
    ~LabelsScene() {
        m_root.reset();
        shell::AppColors::SetResources(nullptr);
    }

    void Switch(bool dark) { shell::ThemeColorSets::Apply(m_colors, dark ? shell::AppTheme::Dark : shell::AppTheme::Light); }
    QImage Frame() { return m_window.grabWindow(); }

private:
    shell::RemoteConfigStatic m_config;
    shell::I18n m_i18n;
    shell::LocalisationBridge m_localisation;
    shell::ColorResources m_colors;
    shell::ThemeBridge m_theme;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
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
