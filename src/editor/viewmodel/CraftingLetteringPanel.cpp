#include "editor/viewmodel/CraftingLetteringPanel.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "document/lettering/SelectedLetteringProperties.h"
#include "editor/colours/DocumentColors.h"
#include "editor/lettering/ICraftingFontProvider.h"
#include "editor/lettering/LetteringSize.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/helpers/ActionExtensions.h"
#include "shell/helpers/ScopeGuard.h"

#include <QPointer>

#include <cmath>
#include <stdexcept>

namespace editor {

using document::ICraftingDocument;
using document::LetteringAlignment;

namespace {

std::string FirstStyleKey(const CraftingFont& font) {
    if (font.FontStyles2.empty() || !font.FontStyles2.front())
        return {};
    return font.FontStyles2.front()->ActiveFontStyle().value_or(std::string());
}

std::optional<std::string_view> View(bool mixed, const std::optional<std::string>& value) {
    if (mixed || !value)
        return std::nullopt;
    return std::string_view(*value);
}

template <class T>
std::optional<T> Unless(bool mixed, const T& value) {
    return mixed ? std::nullopt : std::optional<T>(value);
}

// How much the element's transform stretches its text upwards: the length
// of its vertical axis in the document.
float VerticalScale(const document::ICraftingDocumentElement* element) {
    const gfx::Matrix m = document::CraftingExtensions::GetTotalMatrix(element);
    const float scale = std::hypot(m.getSkewX(), m.getScaleY());
    return std::isfinite(scale) ? scale : 1.0f;
}

// A decimal with no trailing zeros, so a size is written as short as it is.
core::Decimal Trimmed(const core::Decimal& value) { return core::Decimal::parse(value.toString()).value_or(value); }

} // namespace

core::Decimal CraftingLetteringPanel::EffectiveSizeInMm(const document::ICraftingDocumentElement* element) {
    const auto* lettering = document::CraftingElementTypeExtension::AsLetteringElement(element);
    if (!lettering)
        return {};
    const core::Decimal& stored = lettering->LetterProperties().SizeInMm;
    const float scale = VerticalScale(element);
    if (scale == 1.0f)
        return stored;
    try {
        return Trimmed((stored * core::Decimal::fromFloat(scale)).round(1));
    } catch (const std::exception&) {
        return stored;
    }
}

std::optional<core::Decimal> CraftingLetteringPanel::StoredSizeInMm(const document::ICraftingDocumentElement* element,
                                                                    const core::Decimal& effective) {
    const auto* lettering = document::CraftingElementTypeExtension::AsLetteringElement(element);
    if (!lettering)
        return std::nullopt;
    // A size the element already shows keeps its stored digits.
    if (effective == EffectiveSizeInMm(element))
        return lettering->LetterProperties().SizeInMm;
    const float scale = VerticalScale(element);
    if (scale == 1.0f || !(scale > 0))
        return effective;
    try {
        const std::optional<core::Decimal> stored = core::Decimal::divide(effective, core::Decimal::fromFloat(scale));
        return stored ? std::optional(Trimmed(stored->round(3))) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class T>
void CraftingLetteringPanel::Set(T& field, const T& value, const char* name) {
    if (field == value)
        return;
    field = value;
    m_vm.RaisePropertyChanged(name);
}

template void CraftingLetteringPanel::Set(bool&, const bool&, const char*);
template void CraftingLetteringPanel::Set(int&, const int&, const char*);
template void CraftingLetteringPanel::Set(double&, const double&, const char*);
template void CraftingLetteringPanel::Set(QString&, const QString&, const char*);
template void CraftingLetteringPanel::Set(std::optional<CraftingFontStyle>&, const std::optional<CraftingFontStyle>&,
                                          const char*);

CraftingLetteringPanel::CraftingLetteringPanel(CraftingMachineCanvasPageViewModel& vm) : m_vm(vm) {
    SetDelay(DebounceDelayInMilliseconds);
    MakeDefaultLetteringProperties();
    SetLetteringPresets();
}

CraftingLetteringPanel::~CraftingLetteringPanel() = default;

void CraftingLetteringPanel::SetDelay(int milliseconds) { m_debouncer = std::make_unique<shell::Debouncer>(milliseconds); }

std::vector<CraftingFontPtr> CraftingLetteringPanel::Fonts() const {
    return m_vm.m_services.fontProvider ? m_vm.m_services.fontProvider->GetFonts() : std::vector<CraftingFontPtr>();
}

CraftingFontPtr CraftingLetteringPanel::FontWithKey(const std::vector<CraftingFontPtr>& fonts,
                                                    const std::optional<std::string>& key) const {
    if (!key)
        return nullptr;
    for (const CraftingFontPtr& font : fonts)
        if (font && font->font_family_key == *key)
            return font;
    return nullptr;
}

void CraftingLetteringPanel::MakeDefaultLetteringProperties() {
    const std::vector<CraftingFontPtr> fonts = Fonts();
    // The face the system gives "sans-serif", else the first font offered.
    CraftingFontPtr font;
    if (m_vm.m_services.fontProvider) {
        const std::string sansSerif = m_vm.m_services.fontProvider->SansSerifFamilyKey();
        if (!sansSerif.empty())
            font = FontWithKey(fonts, sansSerif);
    }
    if (!font && !fonts.empty())
        font = fonts.front();
    document::LetteringProperties properties;
    properties.FontFamilyKey = font ? font->font_family_key : std::string();
    properties.FontStyleKey = font ? FirstStyleKey(*font) : std::string();
    properties.SizeInMm = core::Decimal(21);
    properties.Gap = 0;
    // The single-precision 1.2, widened.
    properties.LineHeight = static_cast<double>(1.2f);
    properties.Alignment = LetteringAlignment::left;
    SelectedLetteringProperties = properties;
}

void CraftingLetteringPanel::SetLetteringPresets() {
    const document::LetteringProperties& p = SelectedLetteringProperties;
    Set(LetteringFont, FontFamilyKeyToFamily(p.FontFamilyKey), "LetteringFont");
    if (!SetupLetteringFontStyles()) {
        LetteringFontStyles.clear();
        m_vm.RaisePropertyChanged("LetteringFontStyles");
    }
    SetSelectedFontStyleByKey(true);
    Set(LetteringSizePoints, LetteringSize::PointsOfMm(p.SizeInMm), "LetteringSizePoints");
    Set(LetteringGap, p.Gap, "LetteringGap");
    Set(LetteringLineHeight, p.LineHeight, "LetteringLineHeight");
}

QString CraftingLetteringPanel::FontFamilyKeyToFamily(const std::optional<std::string>& key) const {
    const CraftingFontPtr font = FontWithKey(Fonts(), key);
    return font ? font->Name : QStringLiteral("???");
}

bool CraftingLetteringPanel::SetupLetteringFontStyles() {
    const CraftingFontPtr font = FontWithKey(Fonts(), SelectedLetteringProperties.FontFamilyKey);
    if (!font)
        return false;
    LetteringFontStyles.clear();
    for (const auto& style : font->FontStyles2)
        LetteringFontStyles.push_back(CraftingFontStyle{style});
    m_vm.RaisePropertyChanged("LetteringFontStyles");
    return true;
}

void CraftingLetteringPanel::SetSelectedFontStyleByKey(bool firstWhenNone) {
    std::optional<CraftingFontStyle> chosen;
    for (const CraftingFontStyle& style : LetteringFontStyles) {
        if (style.ActiveFontStyle() == SelectedLetteringProperties.FontStyleKey) {
            chosen = style;
            break;
        }
    }
    if (!chosen && firstWhenNone && !LetteringFontStyles.empty())
        chosen = LetteringFontStyles.front();
    Set(SelectedFontStyle, chosen, "SelectedFontStyle");
}

void CraftingLetteringPanel::GetCraftingLetteringSettings() {
    const ICraftingDocument* document = m_vm.CraftingDocument();
    if (!document)
        return;
    const document::SelectedLetteringProperties selected = document->GetSelectedLetteringProperties();
    Set(SelectedLetteringText, selected.Text ? QString::fromStdString(*selected.Text) : QString(),
        "SelectedLetteringText");
    Set(HasLetteringText, selected.Text.has_value(), "HasLetteringText");
    Set(LetteringText, SelectedLetteringText, "LetteringText");

    // Mixed settings keep the working copy's previous value.
    document::LetteringProperties& p = SelectedLetteringProperties;
    if (selected.FontFamilyKey)
        p.FontFamilyKey = selected.FontFamilyKey;
    if (selected.FontStyleKey)
        p.FontStyleKey = selected.FontStyleKey;
    const SeenSize seen = SelectedSeenSize(*document);
    if (seen.size && !seen.mixed)
        p.SizeInMm = *seen.size;
    if (selected.Gap)
        p.Gap = *selected.Gap;
    if (selected.LineHeight)
        p.LineHeight = *selected.LineHeight;
    if (selected.Alignment)
        p.Alignment = *selected.Alignment;
    Set(HasMixedFonts, !selected.FontFamilyKey, "HasMixedFonts");
    Set(HasMixedFontStyle, !selected.FontStyleKey, "HasMixedFontStyle");
    Set(HasMixedLetteringSize, !seen.size || seen.mixed, "HasMixedLetteringSize");
    Set(HasMixedLetteringGap, !selected.Gap, "HasMixedLetteringGap");
    Set(HasMixedLetteringLineHeight, !selected.LineHeight, "HasMixedLetteringLineHeight");
    Set(HasMixedLetteringAlignment, !selected.Alignment, "HasMixedLetteringAlignment");

    Set(LetteringFont, FontFamilyKeyToFamily(p.FontFamilyKey), "LetteringFont");
    const bool found = !HasMixedFontStyle && SetupLetteringFontStyles();
    if (HasMixedFontStyle || !found) {
        LetteringFontStyles.clear();
        m_vm.RaisePropertyChanged("LetteringFontStyles");
    }
    SetSelectedFontStyleByKey(false);

    Set(LetteringSizePoints, LetteringSize::PointsOfMm(p.SizeInMm), "LetteringSizePoints");
    Set(LetteringGap, p.Gap, "LetteringGap");
    Set(LetteringLineHeight, p.LineHeight, "LetteringLineHeight");
    BumpLetterAlignment();
}

CraftingLetteringPanel::SeenSize CraftingLetteringPanel::SelectedSeenSize(const ICraftingDocument& document) {
    SeenSize seen;
    for (const document::ICraftingDocumentElement* element : document.SelectedObjects()) {
        if (!document::CraftingElementTypeExtension::AsLetteringElement(element))
            continue;
        const core::Decimal size = EffectiveSizeInMm(element);
        if (!seen.size)
            seen.size = size;
        else if (LetteringSize::PointsOfMm(size) != LetteringSize::PointsOfMm(*seen.size))
            seen.mixed = true;
    }
    return seen;
}

void CraftingLetteringPanel::RefreshLetteringSize() {
    // Not over a change of the panel's own still to be applied.
    if (IsInUpdateLettering() || _changeLettersCounter != _appliedLettersCounter)
        return;
    const ICraftingDocument* document = m_vm.CraftingDocument();
    if (!document)
        return;
    const SeenSize seen = SelectedSeenSize(*document);
    if (!seen.size)
        return;
    if (!seen.mixed)
        SelectedLetteringProperties.SizeInMm = *seen.size;
    Set(HasMixedLetteringSize, seen.mixed, "HasMixedLetteringSize");
    Set(LetteringSizePoints, LetteringSize::PointsOfMm(SelectedLetteringProperties.SizeInMm), "LetteringSizePoints");
}

void CraftingLetteringPanel::BumpLetterAlignment() {
    for (const char* name : {"IsLetteringLeftAligned", "IsLetteringCenterAligned", "IsLetteringRightAligned"})
        m_vm.RaisePropertyChanged(name);
}

void CraftingLetteringPanel::UpdateLetteringDebounced() {
    // An undo or redo refreshing the panel is not a change of the user's.
    if (m_vm.m_pauseAddUndoRedo > 0)
        return;
    const int count = ++_changeLettersCounter;
    m_debouncer->Schedule([this, count] {
        if (count != _changeLettersCounter)
            return;
        _appliedLettersCounter = count;
        ++_isInUpdateLettering;
        const shell::ScopeGuard lower([this] { --_isInUpdateLettering; });
        UpdateCraftingDocumentLetters();
    });
}

void CraftingLetteringPanel::UpdateCraftingDocumentLetters() {
    const document::LetteringProperties& p = SelectedLetteringProperties;
    const std::string text = LetteringText.toStdString();
    const std::optional<std::string_view> font = View(HasMixedFonts, p.FontFamilyKey);
    const std::optional<std::string_view> style = View(HasMixedFontStyle, p.FontStyleKey);
    const std::optional<core::Decimal> size = Unless(HasMixedLetteringSize, p.SizeInMm);
    const std::optional<std::int32_t> gap = Unless(HasMixedLetteringGap, p.Gap);
    const std::optional<double> lineHeight = Unless(HasMixedLetteringLineHeight, p.LineHeight);
    const std::optional<LetteringAlignment> alignment = Unless(HasMixedLetteringAlignment, p.Alignment);
    // The panel's size is the one seen; each lettering stores it divided by its own vertical scale.
    m_vm.EditDocument([&](ICraftingDocument& d) {
        bool changed = false;
        for (document::ICraftingDocumentElement* element : d.SelectedObjects().toVector()) {
            auto* lettering = document::CraftingElementTypeExtension::AsLetteringElement(element);
            if (!lettering)
                continue;
            const std::optional<core::Decimal> stored = size ? StoredSizeInMm(element, *size) : std::nullopt;
            changed = lettering->SetLetteringProperties(text, font, style, stored, gap, lineHeight, alignment) || changed;
        }
        return changed;
    });
}

void CraftingLetteringPanel::UpdateLetteringText() {
    if (LetteringText != SelectedLetteringText)
        UpdateLetteringDebounced();
}

void CraftingLetteringPanel::UpdateLetteringSize() {
    document::LetteringProperties& p = SelectedLetteringProperties;
    if (!HasMixedLetteringSize && LetteringSizePoints == LetteringSize::PointsOfMm(p.SizeInMm))
        return;
    Set(HasMixedLetteringSize, false, "HasMixedLetteringSize");
    p.SizeInMm = LetteringSize::ConvertPointsToMM(LetteringSizePoints);
    UpdateLetteringDebounced();
}

void CraftingLetteringPanel::UpdateLetteringGap() {
    document::LetteringProperties& p = SelectedLetteringProperties;
    if (!HasMixedLetteringGap && LetteringGap == p.Gap)
        return;
    Set(HasMixedLetteringGap, false, "HasMixedLetteringGap");
    p.Gap = LetteringGap;
    UpdateLetteringDebounced();
}

void CraftingLetteringPanel::UpdateLetteringLineHeight() {
    document::LetteringProperties& p = SelectedLetteringProperties;
    if (!HasMixedLetteringLineHeight && LetteringLineHeight == p.LineHeight)
        return;
    Set(HasMixedLetteringLineHeight, false, "HasMixedLetteringLineHeight");
    p.LineHeight = LetteringLineHeight;
    UpdateLetteringDebounced();
}

void CraftingLetteringPanel::OnLetteringAlignment(LetteringAlignment alignment) {
    document::LetteringProperties& p = SelectedLetteringProperties;
    if (!HasMixedLetteringAlignment && alignment == p.Alignment)
        return;
    Set(HasMixedLetteringAlignment, false, "HasMixedLetteringAlignment");
    p.Alignment = alignment;
    BumpLetterAlignment();
    UpdateLetteringDebounced();
}

QCoro::Task<> CraftingLetteringPanel::OnFontButton() {
    if (m_fontButtonRunning)
        co_return;
    m_fontButtonRunning = true;
    m_vm.RaisePropertyChanged("FontButtonCmd");
    QPointer<CraftingMachineCanvasPageViewModel> self(&m_vm);
    std::shared_ptr<shell::IDialogService> dialogs = m_vm.m_services.dialogService;
    m_vm.SuspendShortcutKeysAndRightClick();
    // Keys and right click come back however the dialog ends.
    const shell::ScopeGuard resume([this, self] {
        if (!self)
            return;
        m_fontButtonRunning = false;
        self->RaisePropertyChanged("FontButtonCmd");
        self->ResumeShortcutKeysAndRightClick();
    });
    if (!dialogs)
        co_return;
    CraftingFontPtr current;
    for (const CraftingFontPtr& font : Fonts()) {
        if (font && font->Name == LetteringFont) {
            current = font;
            break;
        }
    }
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(FontItemKey), QVariant::fromValue(current));
    const shell::DialogResult answer =
        co_await dialogs->ShowDialogAsync(QString::fromLatin1(FontDialogName), parameters);
    if (!self)
        co_return;
    const QVariant picked = answer.Parameters.Value(QString::fromLatin1(FontItemKey));
    if (picked.metaType() != QMetaType::fromType<CraftingFontPtr>())
        co_return;
    const CraftingFontPtr font = picked.value<CraftingFontPtr>();
    if (!font)
        co_return;
    Set(LetteringFont, font->Name, "LetteringFont");
    UpdateLetteringFont(font);
}

void CraftingLetteringPanel::UpdateLetteringFont(const CraftingFontPtr& font) {
    if (!font)
        return;
    document::LetteringProperties& p = SelectedLetteringProperties;
    if (!HasMixedFonts && p.FontFamilyKey == font->font_family_key)
        return;
    Set(HasMixedFonts, false, "HasMixedFonts");
    p.FontFamilyKey = font->font_family_key;
    p.FontStyleKey = FirstStyleKey(*font);
    SetupLetteringFontStyles();
    m_vm.RaisePropertyChanged("LetteringFontStyles");
    // A mixed style stays mixed: each lettering keeps its own style key.
    UpdateCraftingDocumentLetters();
}

void CraftingLetteringPanel::OnFontStyleChanged() {
    const std::optional<std::string> picked = SelectedFontStyle ? SelectedFontStyle->ActiveFontStyle() : std::nullopt;
    if (!HasMixedFontStyle && picked == SelectedLetteringProperties.FontStyleKey)
        return;
    if (!picked)
        return;
    Set(HasMixedFontStyle, false, "HasMixedFontStyle");
    SelectedLetteringProperties.FontStyleKey = *picked;
    UpdateCraftingDocumentLetters();
}

void CraftingLetteringPanel::OnConvertLetteringToPaths() {
    m_vm.EditDocument([](ICraftingDocument& d) { return d.ConvertLetteringToPaths(); });
}

void CraftingLetteringPanel::OnAddLettering() {
    const std::string text = m_vm.Text("crafting_lettering_default_text").toStdString();
    const document::PathProperties path = SelectedLetteringPathProperties.value_or(document::PathProperties{});
    m_vm.EditDocument([&](ICraftingDocument& d) {
        d.AddLettering(text, SelectedLetteringProperties, path, SelectedLetteringMaterialColor);
        return true;
    });
}

void CraftingLetteringPanel::SetDefaultLetteringPathProperties() {
    const CraftingPathPanel& panel = *m_vm.PathPanel();
    using document::CraftingPathType;
    const auto type = static_cast<CraftingPathType>(panel.PathType());
    document::PathProperties path;
    path.PathType = type;
    if (type == CraftingPathType::pen)
        path.PenType = panel.PenType().toStdString();
    if (panel.HasStrokeColor()) {
        path.Stroke = DocumentColors::ToDocumentRgb(panel.StrokeColor());
        path.StrokeWidth = panel.StrokeWidthInMm();
    }
    if (type == CraftingPathType::guide) {
        path.StrokeOpacity = panel.PathGuideOpacity();
        path.GuideColor = static_cast<document::CraftingGuideColor>(panel.GuideColor());
    }
    if (panel.HasFillColor())
        path.Fill = DocumentColors::ToDocumentRgb(panel.FillColor());
    SelectedLetteringPathProperties = path;
    SelectedLetteringMaterialColor = DocumentColors::ToDocumentRgb(panel.MaterialColor());
}

} // namespace editor
