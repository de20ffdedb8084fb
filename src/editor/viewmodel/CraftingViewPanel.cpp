// Canvas view settings of the editor: the preset sizes, grid, ruler and
// background preferences, zoom requests and the mouse wheel.
#include "editor/viewmodel/CraftingViewPanel.h"

#include "core/IPreferences.h"
#include "document/CraftingExtensions.h"
#include "editor/viewmodel/ColorText.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/events/MessageCenter.h"

#include <QPointer>

#include <algorithm>

namespace editor {
namespace {

constexpr bool DefaultGridVisible = true;
constexpr bool DefaultRulerVisible = true;
constexpr double DefaultGridSizeInMm = 10.0;
const char* const DefaultGridColor = "#7092BE";
const char* const DefaultBackgroundColor = "#FFFFFFFF";

} // namespace

CraftingViewPanel::CraftingViewPanel(CraftingMachineCanvasPageViewModel& page) : m_page(page) {
    SetPresetCanvasSizes();
    SetDefaultGridSize();
}

void CraftingViewPanel::SetPresetCanvasSizes() {
    struct Row {
        const char* key;
        float height;
        float width;
        const char* text;
    };
    static const Row rows[] = {
        {"custom", -1, -1, "crafting_project_material_size_custom"},
        {"12-inch-by-12-inch", 304.8f, 304.8f, "crafting_project_material_size_12_inch_by_12_inch"},
        {"8-inch-by-8-inch", 203.2f, 203.2f, "crafting_project_material_size_8_inch_by_8_inch"},
        {"6-inch-by-6-inch", 152.4f, 152.4f, "crafting_project_material_size_6_inch_by_6_inch"},
        {"letter-portrait", 279.4f, 215.9f, "crafting_project_material_size_letter_portrait"},
        {"letter-landscape", 215.9f, 279.4f, "crafting_project_material_size_letter_landscape"},
        {"a3-portrait", 420, 297, "crafting_project_material_size_a3_portrait"},
        {"a3-landscape", 297, 420, "crafting_project_material_size_a3_landscape"},
        {"a4-portrait", 297, 210, "crafting_project_material_size_a4_portrait"},
        {"a4-landscape", 210, 297, "crafting_project_material_size_a4_landscape"},
        {"a5-portrait", 210, 148, "crafting_project_material_size_a5_portrait"},
        {"a5-landscape", 148, 210, "crafting_project_material_size_a5_landscape"},
    };
    for (const Row& row : rows)
        m_presetCanvasSizes.append(
            new MaterialSizeItem(QString::fromLatin1(row.key), row.height, row.width, m_page.TextOf(row.text), this));
    m_selectedPresetCanvasSize = CustomPresetCanvasSize();
}

void CraftingViewPanel::SetSelectedPresetCanvasSize(MaterialSizeItem* item) {
    if (SetProperty(m_selectedPresetCanvasSize, item, &CraftingViewPanel::SelectedPresetCanvasSizeChanged))
        m_page.OnSelectedPresetCanvasSizeChanged();
}

void CraftingViewPanel::SetDefaultGridSize() {
    if (!m_page.Messages())
        return;
    // Sent before the new unit is stored: "Units" still names the one being left.
    m_page.Messages()->Subscribe(this, QStringLiteral("MeasurementChanged"), [this](const QVariant&) {
        const core::IPreferences* preferences = m_page.Preferences();
        const QString units = preferences ? preferences->Get(QStringLiteral("Units"), "mm") : QStringLiteral("mm");
        SetGridSizeInMm(units == QLatin1String("mm") ? 12.7f : 10.0f);
    });
}

bool CraftingViewPanel::IsGridVisible() const {
    return m_page.Preferences() ? m_page.Preferences()->Get(QStringLiteral("IsGridVisible"), DefaultGridVisible)
                                  : DefaultGridVisible;
}

void CraftingViewPanel::SetIsGridVisible(bool value) {
    if (m_page.Preferences())
        m_page.Preferences()->Set(QStringLiteral("IsGridVisible"), value);
    RaisePropertyChanged("IsGridVisible");
}

bool CraftingViewPanel::IsRulerVisible() const {
    return m_page.Preferences() ? m_page.Preferences()->Get(QStringLiteral("IsRulerVisible"), DefaultRulerVisible)
                                  : DefaultRulerVisible;
}

void CraftingViewPanel::SetIsRulerVisible(bool value) {
    if (m_page.Preferences())
        m_page.Preferences()->Set(QStringLiteral("IsRulerVisible"), value);
    RaisePropertyChanged("IsRulerVisible");
}

float CraftingViewPanel::GridSizeInMm() const {
    return static_cast<float>(m_page.Preferences()
                                  ? m_page.Preferences()->Get(QStringLiteral("GridSizeInMm"), DefaultGridSizeInMm)
                                  : DefaultGridSizeInMm);
}

void CraftingViewPanel::SetGridSizeInMm(float value) {
    if (m_page.Preferences())
        m_page.Preferences()->Set(QStringLiteral("GridSizeInMm"), static_cast<double>(value));
    RaisePropertyChanged("GridSizeInMm");
}

QColor CraftingViewPanel::GridColor() const {
    const QColor fallback = QColor::fromString(QLatin1String(DefaultGridColor));
    return m_page.Preferences()
               ? ColorText::Parse(m_page.Preferences()->Get(QStringLiteral("GridColor"), DefaultGridColor), fallback)
               : fallback;
}

void CraftingViewPanel::SetGridColor(const QColor& value) {
    if (m_page.Preferences())
        m_page.Preferences()->Set(QStringLiteral("GridColor"), ColorText::ToArgbText(value));
    RaisePropertyChanged("GridColor");
}

QColor CraftingViewPanel::BackgroundColor() const {
    const QColor fallback = QColor::fromString(QLatin1String(DefaultBackgroundColor));
    return m_page.Preferences()
               ? ColorText::Parse(
                     m_page.Preferences()->Get(QStringLiteral("BackgroundColor"), DefaultBackgroundColor), fallback)
               : fallback;
}

void CraftingViewPanel::SetBackgroundColor(const QColor& value) {
    if (m_page.Preferences())
        m_page.Preferences()->Set(QStringLiteral("BackgroundColor"), ColorText::ToArgbText(value));
    RaisePropertyChanged("BackgroundColor");
}

void CraftingViewPanel::SetZoomByPercentage(float value) {
    // Raised on every assignment: each press zooms once more.
    m_zoomByPercentage = value;
    RaisePropertyChanged("ZoomByPercentage");
}

void CraftingViewPanel::PointerWheelZoomIn() { SetZoomByPercentage(110.0f); }

void CraftingViewPanel::PointerWheelZoomOut() { SetZoomByPercentage(100.0f / 1.1f); }

void CraftingViewPanel::ZoomToCanvas() {
    if (ICanvasPage* page = m_page.CanvasPage())
        page->ZoomToCanvas();
}

void CraftingViewPanel::ZoomToSelection() {
    if (ICanvasPage* page = m_page.CanvasPage())
        page->ZoomToSelection();
}

void CraftingViewPanel::BindPointerWheelGestures() {
    shell::IWindowPointerListenerService* pointer = m_page.Services().pointer.get();
    if (!pointer || m_wheelBound)
        return;
    m_wheelBound = true;
    const QPointer<CraftingViewPanel> self(this);
    pointer->StartObserving(
        [self] {
            if (self)
                self->PointerWheelZoomIn();
        },
        [self] {
            if (self)
                self->PointerWheelZoomOut();
        });
}

void CraftingViewPanel::UnbindPointerWheelGestures() {
    shell::IWindowPointerListenerService* pointer = m_page.Services().pointer.get();
    if (!pointer || !m_wheelBound)
        return;
    m_wheelBound = false;
    pointer->StopObserving();
}

std::optional<gfx::Rect> CraftingViewPanel::RectForZoomToRect() const {
    if (!zoomToRectanglePoints)
        return std::nullopt;
    const auto [p1, p2] = *zoomToRectanglePoints;
    return gfx::Rect::fromLTRB(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x),
                               std::max(p1.y, p2.y));
}

std::optional<gfx::Rect>
CraftingViewPanel::GetTotalBoundsF(const std::vector<document::ICraftingDocumentElement*>& elements) {
    return document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
}

void CraftingViewPanel::OnSwapHeightAndWidth() {
    const float width = m_page.SvgCanvasWidth();
    m_page.SetSvgCanvasWidth(m_page.SvgCanvasHeight());
    m_page.SetSvgCanvasHeight(width);
}

shell::Command* CraftingViewPanel::SwapHeightAndWidthCommand() {
    return new shell::Command([this](const QVariant&) { OnSwapHeightAndWidth(); }, {}, this);
}

} // namespace editor
