#include "editor/viewmodel/CraftingLetteringPanel.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "document/lettering/SelectedLetteringProperties.h"
#include "editor/colours/DocumentColors.h"
#include "editor/lettering/CraftingFontEnumeration.h"
#include "editor/lettering/ICraftingFontProvider.h"
#include "editor/lettering/LetteringSize.h"
#include "editor/lettering/SystemFontStyleInfo.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/CraftingPathPanel.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/events/MessageCenter.h"
#include "shell/helpers/ActionExtensions.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>

#include <cmath>
#include <stdexcept>
#include <utility>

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
    RaisePropertyChanged(name);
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
    FollowTextEditorMessages();
}

CraftingLetteringPanel::~CraftingLetteringPanel() = default;

void CraftingLetteringPanel::SetDelay(int milliseconds) { m_debouncer = std::make_unique<shell::Debouncer>(milliseconds); }

std::vector<CraftingFontPtr> CraftingLetteringPanel::Fonts() const {
    return m_vm.Services().fontProvider ? m_vm.Services().fontProvider->GetFonts() : std::vector<CraftingFontPtr>();
}

CraftingFontPtr CraftingLetteringPanel::FontWithKey(const std::vector<CraftingFontPtr>& fonts,
                                                    const std::optional<std::string>& key) const {
    if (!key)
        return nullptr;
    for (const CraftingFontPtr& font : fonts)
        if (font && font->font_family_key == *key)
            return font;
    for (const CraftingFontPtr& font : fonts)
        if (font && HasEarlierFamilyKey(*font, *key))
            return font;
    return nullptr;
}

void CraftingLetteringPanel::MakeDefaultLetteringProperties() {
    const std::vector<CraftingFontPtr> fonts = Fonts();
    // The face the system gives "sans-serif", else the first font offered.
    CraftingFontPtr font;
    if (m_vm.Services().fontProvider) {
        const std::string sansSerif = m_vm.Services().fontProvider->SansSerifFamilyKey();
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
    m_selectedLetteringProperties = properties;
}

void CraftingLetteringPanel::SetLetteringPresets() {
    const document::LetteringProperties& p = m_selectedLetteringProperties;
    Set(m_letteringFont, FontFamilyKeyToFamily(p.FontFamilyKey), "LetteringFont");
    if (!SetupLetteringFontStyles()) {
        m_letteringFontStyles.clear();
        RaisePropertyChanged("LetteringFontStyles");
    }
    SetSelectedFontStyleByKey(true);
    Set(m_letteringSizePoints, LetteringSize::PointsOfMm(p.SizeInMm), "LetteringSizePoints");
    Set(m_letteringGap, p.Gap, "LetteringGap");
    Set(m_letteringLineHeight, p.LineHeight, "LetteringLineHeight");
}

QString CraftingLetteringPanel::FontFamilyKeyToFamily(const std::optional<std::string>& key) const {
    const CraftingFontPtr font = FontWithKey(Fonts(), key);
    if (font)
        return font->Name;
    // A family not installed here: the name its key holds, said to be missing.
    if (key && !key->empty())
        return Missing(CraftingFontEnumeration::StoredFamilyName(*key));
    return QStringLiteral("???");
}

QString CraftingLetteringPanel::Missing(const QString& name) const {
    return m_vm.Text("crafting_lettering_font_missing").replace(QLatin1String("{0}"), name);
}

void CraftingLetteringPanel::RefreshMissingFontStyle() {
    const std::optional<std::string>& key = m_selectedLetteringProperties.FontStyleKey;
    const bool missing = !m_hasMixedFontStyle && !m_selectedFontStyle && key && !key->empty();
    if (!missing) {
        Set(m_missingFontStyle, QString(), "MissingFontStyle");
        return;
    }
    // A system style's key names its width, weight and slant: said in words.
    const std::optional<std::string> words = SystemFontStyleInfo::StoredStyleName(*key);
    Set(m_missingFontStyle, Missing(QString::fromStdString(words.value_or(*key))), "MissingFontStyle");
}

bool CraftingLetteringPanel::SetupLetteringFontStyles() {
    const CraftingFontPtr font = FontWithKey(Fonts(), m_selectedLetteringProperties.FontFamilyKey);
    if (!font)
        return false;
    m_letteringFontStyles.clear();
    for (const auto& style : font->FontStyles2)
        m_letteringFontStyles.push_back(CraftingFontStyle{style});
    RaisePropertyChanged("LetteringFontStyles");
    return true;
}

void CraftingLetteringPanel::SetSelectedFontStyleByKey(bool firstWhenNone) {
    std::optional<CraftingFontStyle> chosen;
    for (const CraftingFontStyle& style : m_letteringFontStyles) {
        if (style.ActiveFontStyle() == m_selectedLetteringProperties.FontStyleKey) {
            chosen = style;
            break;
        }
    }
    if (!chosen && firstWhenNone && !m_letteringFontStyles.empty())
        chosen = m_letteringFontStyles.front();
    Set(m_selectedFontStyle, chosen, "SelectedFontStyle");
    RefreshMissingFontStyle();
}

void CraftingLetteringPanel::GetCraftingLetteringSettings() {
    const ICraftingDocument* document = m_vm.CraftingDocument();
    if (!document)
        return;
    const document::SelectedLetteringProperties selected = document->GetSelectedLetteringProperties();
    Set(m_selectedLetteringText, selected.Text ? QString::fromStdString(*selected.Text) : QString(),
        "SelectedLetteringText");
    Set(m_hasLetteringText, selected.Text.has_value(), "HasLetteringText");
    Set(m_letteringText, m_selectedLetteringText, "LetteringText");

    // Mixed settings keep the working copy's previous value.
    document::LetteringProperties& p = m_selectedLetteringProperties;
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
    Set(m_hasMixedFonts, !selected.FontFamilyKey, "HasMixedFonts");
    Set(m_hasMixedFontStyle, !selected.FontStyleKey, "HasMixedFontStyle");
    Set(m_hasMixedLetteringSize, !seen.size || seen.mixed, "HasMixedLetteringSize");
    Set(m_hasMixedLetteringGap, !selected.Gap, "HasMixedLetteringGap");
    Set(m_hasMixedLetteringLineHeight, !selected.LineHeight, "HasMixedLetteringLineHeight");
    Set(m_hasMixedLetteringAlignment, !selected.Alignment, "HasMixedLetteringAlignment");

    Set(m_letteringFont, FontFamilyKeyToFamily(p.FontFamilyKey), "LetteringFont");
    const bool found = !m_hasMixedFontStyle && SetupLetteringFontStyles();
    if (m_hasMixedFontStyle || !found) {
        m_letteringFontStyles.clear();
        RaisePropertyChanged("LetteringFontStyles");
    }
    SetSelectedFontStyleByKey(false);

    Set(m_letteringSizePoints, LetteringSize::PointsOfMm(p.SizeInMm), "LetteringSizePoints");
    Set(m_letteringGap, p.Gap, "LetteringGap");
    Set(m_letteringLineHeight, p.LineHeight, "LetteringLineHeight");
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
        m_selectedLetteringProperties.SizeInMm = *seen.size;
    Set(m_hasMixedLetteringSize, seen.mixed, "HasMixedLetteringSize");
    Set(m_letteringSizePoints, LetteringSize::PointsOfMm(m_selectedLetteringProperties.SizeInMm), "LetteringSizePoints");
}

void CraftingLetteringPanel::BumpLetterAlignment() {
    for (const char* name : {"IsLetteringLeftAligned", "IsLetteringCenterAligned", "IsLetteringRightAligned"})
        RaisePropertyChanged(name);
}

void CraftingLetteringPanel::UpdateLetteringDebounced() {
    // An undo or redo refreshing the panel is not a change of the user's.
    if (m_vm.IsUndoRedoPaused())
        return;
    const int count = ++_changeLettersCounter;
    m_debouncer->Schedule([this, count] {
        // Not when a later change came, nor when this one went already.
        if (count == _changeLettersCounter && count != _appliedLettersCounter)
            ApplyLetteringChange(count);
    });
}

void CraftingLetteringPanel::ApplyPendingLetteringChange() {
    if (_changeLettersCounter != _appliedLettersCounter)
        ApplyLetteringChange(_changeLettersCounter);
}

void CraftingLetteringPanel::ApplyLetteringChange(int count) {
    _appliedLettersCounter = count;
    ++_isInUpdateLettering;
    const shell::ScopeGuard lower([this] { --_isInUpdateLettering; });
    UpdateCraftingDocumentLetters();
}

void CraftingLetteringPanel::UpdateCraftingDocumentLetters() {
    const document::LetteringProperties& p = m_selectedLetteringProperties;
    const std::string text = m_letteringText.toStdString();
    const std::optional<std::string_view> font = View(m_hasMixedFonts, p.FontFamilyKey);
    const std::optional<std::string_view> style = View(m_hasMixedFontStyle, p.FontStyleKey);
    const std::optional<core::Decimal> size = Unless(m_hasMixedLetteringSize, p.SizeInMm);
    const std::optional<std::int32_t> gap = Unless(m_hasMixedLetteringGap, p.Gap);
    const std::optional<double> lineHeight = Unless(m_hasMixedLetteringLineHeight, p.LineHeight);
    const std::optional<LetteringAlignment> alignment = Unless(m_hasMixedLetteringAlignment, p.Alignment);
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
    if (m_letteringText != m_selectedLetteringText)
        UpdateLetteringDebounced();
}

void CraftingLetteringPanel::UpdateLetteringSize() {
    document::LetteringProperties& p = m_selectedLetteringProperties;
    if (!m_hasMixedLetteringSize && m_letteringSizePoints == LetteringSize::PointsOfMm(p.SizeInMm))
        return;
    Set(m_hasMixedLetteringSize, false, "HasMixedLetteringSize");
    p.SizeInMm = LetteringSize::ConvertPointsToMM(m_letteringSizePoints);
    UpdateLetteringDebounced();
}

void CraftingLetteringPanel::UpdateLetteringGap() {
    document::LetteringProperties& p = m_selectedLetteringProperties;
    if (!m_hasMixedLetteringGap && m_letteringGap == p.Gap)
        return;
    Set(m_hasMixedLetteringGap, false, "HasMixedLetteringGap");
    p.Gap = m_letteringGap;
    UpdateLetteringDebounced();
}

void CraftingLetteringPanel::UpdateLetteringLineHeight() {
    document::LetteringProperties& p = m_selectedLetteringProperties;
    if (!m_hasMixedLetteringLineHeight && m_letteringLineHeight == p.LineHeight)
        return;
    Set(m_hasMixedLetteringLineHeight, false, "HasMixedLetteringLineHeight");
    p.LineHeight = m_letteringLineHeight;
    UpdateLetteringDebounced();
}

void CraftingLetteringPanel::OnLetteringAlignment(LetteringAlignment alignment) {
    document::LetteringProperties& p = m_selectedLetteringProperties;
    if (!m_hasMixedLetteringAlignment && alignment == p.Alignment)
        return;
    Set(m_hasMixedLetteringAlignment, false, "HasMixedLetteringAlignment");
    p.Alignment = alignment;
    BumpLetterAlignment();
    UpdateLetteringDebounced();
}

QCoro::Task<> CraftingLetteringPanel::OnFontButton() {
    if (m_fontButtonRunning)
        co_return;
    m_fontButtonRunning = true;
    RaisePropertyChanged("FontButtonCmd");
    QPointer<CraftingLetteringPanel> self(this);
    std::shared_ptr<shell::IDialogService> dialogs = m_vm.Services().dialogService;
    m_vm.SuspendShortcutKeysAndRightClick();
    // Keys and right click come back however the dialog ends.
    const shell::ScopeGuard resume([this, self] {
        if (!self)
            return;
        m_fontButtonRunning = false;
        RaisePropertyChanged("FontButtonCmd");
        m_vm.ResumeShortcutKeysAndRightClick();
    });
    if (!dialogs)
        co_return;
    CraftingFontPtr current;
    for (const CraftingFontPtr& font : Fonts()) {
        if (font && font->Name == m_letteringFont) {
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
    Set(m_letteringFont, font->Name, "LetteringFont");
    UpdateLetteringFont(font);
}

void CraftingLetteringPanel::UpdateLetteringFont(const CraftingFontPtr& font) {
    if (!font)
        return;
    document::LetteringProperties& p = m_selectedLetteringProperties;
    if (!m_hasMixedFonts && p.FontFamilyKey == font->font_family_key)
        return;
    Set(m_hasMixedFonts, false, "HasMixedFonts");
    p.FontFamilyKey = font->font_family_key;
    p.FontStyleKey = FirstStyleKey(*font);
    SetupLetteringFontStyles();
    RaisePropertyChanged("LetteringFontStyles");
    // A mixed style stays mixed: each lettering keeps its own style key.
    UpdateCraftingDocumentLetters();
}

void CraftingLetteringPanel::OnFontStyleChanged() {
    const std::optional<std::string> picked = m_selectedFontStyle ? m_selectedFontStyle->ActiveFontStyle() : std::nullopt;
    if (!m_hasMixedFontStyle && picked == m_selectedLetteringProperties.FontStyleKey)
        return;
    if (!picked)
        return;
    Set(m_hasMixedFontStyle, false, "HasMixedFontStyle");
    m_selectedLetteringProperties.FontStyleKey = *picked;
    UpdateCraftingDocumentLetters();
}

void CraftingLetteringPanel::OnConvertLetteringToPaths() {
    m_vm.EditDocument([](ICraftingDocument& d) { return d.ConvertLetteringToPaths(); });
}

void CraftingLetteringPanel::OnAddLettering() {
    const std::string text = m_vm.Text("crafting_lettering_default_text").toStdString();
    const document::PathProperties path = m_selectedLetteringPathProperties.value_or(document::PathProperties{});
    m_vm.EditDocument([&](ICraftingDocument& d) {
        d.AddLettering(text, m_selectedLetteringProperties, path, m_selectedLetteringMaterialColor);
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
    m_selectedLetteringPathProperties = path;
    m_selectedLetteringMaterialColor = DocumentColors::ToDocumentRgb(panel.MaterialColor());
}

QVariantList CraftingLetteringPanel::LetteringFontStyles() const {
    QVariantList list;
    for (const CraftingFontStyle& style : m_letteringFontStyles)
        list << QVariant::fromValue(style);
    return list;
}

QVariant CraftingLetteringPanel::SelectedFontStyle() const {
    return m_selectedFontStyle ? QVariant::fromValue(*m_selectedFontStyle) : QVariant();
}

void CraftingLetteringPanel::SetSelectedFontStyle(const QVariant& style) {
    std::optional<CraftingFontStyle> picked;
    if (style.metaType() == QMetaType::fromType<CraftingFontStyle>()) {
        const CraftingFontStyle wanted = style.value<CraftingFontStyle>();
        for (const CraftingFontStyle& item : m_letteringFontStyles)
            if (item == wanted)
                picked = item;
    }
    Set(m_selectedFontStyle, picked, "SelectedFontStyle");
    RefreshMissingFontStyle();
}

shell::Command* CraftingLetteringPanel::MakeFontButtonCmd() {
    return new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnFontButton()); },
                              [this](const QVariant&) { return !IsFontButtonRunning(); }, this);
}

shell::Command* CraftingLetteringPanel::MakeFontStyleChanged() {
    return new shell::Command([this](const QVariant&) { OnFontStyleChanged(); }, {}, this);
}

shell::Command* CraftingLetteringPanel::MakeLetteringAlignmentCommand() {
    return new shell::Command(
        [this](const QVariant& alignment) {
            bool ok = false;
            const int value = alignment.toInt(&ok);
            if (ok && value >= 0 && value <= 2)
                OnLetteringAlignment(static_cast<document::LetteringAlignment>(value));
        },
        {}, this);
}

shell::Command* CraftingLetteringPanel::MakeConvertLetteringToPaths() {
    return new shell::Command([this](const QVariant&) { OnConvertLetteringToPaths(); }, {}, this);
}

void CraftingLetteringPanel::FollowTextEditorMessages() {
    shell::MessageCenter* messages = m_vm.Messages();
    if (!messages)
        return;
    messages->Subscribe(this, QStringLiteral("EnableTextEditor"), [this](const QVariant&) {
        m_textEditorRequest = m_vm.SelectedSvgElementCounter();
        emit enableTextEditor();
    });
    messages->Subscribe(this, QStringLiteral("ScrollToTop"), [this](const QVariant&) { emit scrollToTop(); });
}

bool CraftingLetteringPanel::TakeTextEditorRequest() {
    return std::exchange(m_textEditorRequest, -1) == m_vm.SelectedSvgElementCounter();
}

// The page's toolbar, menu and key entry for a new lettering.
void CraftingMachineCanvasPageViewModel::OnAddLettering() { m_letteringPanel->OnAddLettering(); }

} // namespace editor
