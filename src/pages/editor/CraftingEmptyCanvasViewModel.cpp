#include "pages/editor/CraftingEmptyCanvasViewModel.h"

#include "core/IPreferences.h"
#include "pages/editor/PopupNavigation.h"
#include "shell/II18n.h"
#include "shell/preferences/PreferencesExtensions.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <algorithm>

namespace editor {
namespace {

// A new canvas offers "custom" at the A4 portrait size, so a typed A4
// portrait size shows as custom (the first match in list order).
constexpr float kCustomHeightInMm = 297;
constexpr float kCustomWidthInMm = 210;
constexpr const char* kStartPreset = "a4-portrait";

} // namespace

CraftingEmptyCanvasViewModel::CraftingEmptyCanvasViewModel(shell::INavigationService& navigation,
                                                           shell::ClickHandler& clickHandler,
                                                           std::shared_ptr<core::IPreferences> preferences,
                                                           std::shared_ptr<shell::II18n> i18n, QObject* parent)
    : shell::BindableBaseEx(navigation, clickHandler, parent), m_preferences(std::move(preferences)),
      m_clicks(clickHandler) {
    for (const MaterialSizeItem::Preset& preset : MaterialSizeItem::Presets()) {
        const QString key = QString::fromLatin1(preset.key);
        const bool custom = key == QLatin1String(MaterialSizeItem::CustomKey);
        const QString textKey = QString::fromLatin1(preset.textKey);
        m_presetCanvasSizes.append(new MaterialSizeItem(key, custom ? kCustomHeightInMm : preset.heightInMm,
                                                        custom ? kCustomWidthInMm : preset.widthInMm,
                                                        i18n ? i18n->GetString(textKey) : textKey, this));
    }
    m_customPresetCanvasSize = m_presetCanvasSizes.value(0);
    const auto start = std::find_if(m_presetCanvasSizes.begin(), m_presetCanvasSizes.end(), [](MaterialSizeItem* item) {
        return item->Key() == QLatin1String(kStartPreset);
    });
    m_selectedPresetCanvasSize = start != m_presetCanvasSizes.end() ? *start : m_customPresetCanvasSize;
    m_canvasWidth = m_selectedPresetCanvasSize->WidthInMm();
    m_canvasHeight = m_selectedPresetCanvasSize->HeightInMm();
}

void CraftingEmptyCanvasViewModel::SetSelectedPresetCanvasSize(MaterialSizeItem* item) {
    SetProperty(m_selectedPresetCanvasSize, item, &CraftingEmptyCanvasViewModel::SelectedPresetCanvasSizeChanged);
}

void CraftingEmptyCanvasViewModel::SetCanvasWidth(float value) {
    SetProperty(m_canvasWidth, value, &CraftingEmptyCanvasViewModel::CanvasWidthChanged);
}

void CraftingEmptyCanvasViewModel::SetCanvasHeight(float value) {
    SetProperty(m_canvasHeight, value, &CraftingEmptyCanvasViewModel::CanvasHeightChanged);
}

shell::MeasurementUnitsEnum CraftingEmptyCanvasViewModel::MeasurementUnits() const {
    return m_preferences ? shell::PreferencesExtensions::GetMeasurementUnits(*m_preferences)
                         : shell::MeasurementUnitsEnum::Metric;
}

void CraftingEmptyCanvasViewModel::SelectedCanvasSizeChanged() {
    if (!m_selectedPresetCanvasSize)
        return;
    SetCanvasWidth(m_selectedPresetCanvasSize->WidthInMm());
    SetCanvasHeight(m_selectedPresetCanvasSize->HeightInMm());
}

void CraftingEmptyCanvasViewModel::SelectPresetOfCanvasSize() {
    // Exact float comparison: a preset is chosen only for its very size.
    const auto match = std::find_if(m_presetCanvasSizes.begin(), m_presetCanvasSizes.end(), [this](MaterialSizeItem* item) {
        return item->HeightInMm() == m_canvasHeight && item->WidthInMm() == m_canvasWidth;
    });
    SetSelectedPresetCanvasSize(match != m_presetCanvasSizes.end() ? *match : m_customPresetCanvasSize);
}

void CraftingEmptyCanvasViewModel::ApplyCommand() {
    PopupNavigation::AnswerUnlessRepeated(m_clicks, [this] { return ApplyAsync(); });
}

void CraftingEmptyCanvasViewModel::CloseCommand() { shell::FireAndForgetSafeAsync(CloseAsync()); }

QCoro::Task<> CraftingEmptyCanvasViewModel::ApplyAsync() {
    return PopupNavigation::GoBack(Navigation(), QString::fromLatin1(NewProjectSize::Key),
                                   QVariant::fromValue(NewProjectSize{.WidthInMm = m_canvasWidth, .HeightInMm = m_canvasHeight}));
}

QCoro::Task<> CraftingEmptyCanvasViewModel::CloseAsync() { return PopupNavigation::GoBack(Navigation()); }

} // namespace editor
