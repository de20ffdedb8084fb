#pragma once
// The lettering panel's working copy and logic behind the editor view model's
// members: filled with defaults when the editor is made, refreshed from the
// selection, changed by the panel's entries (text, size, gap, line height and
// alignment once per pause, font and style at once) and given to every new
// lettering. Names raise on the view model.
#include "document/CraftingDocumentRGB.h"
#include "document/PathProperties.h"
#include "document/lettering/LetteringAlignment.h"
#include "document/lettering/LetteringProperties.h"
#include "editor/lettering/CraftingFont.h"
#include "editor/viewmodel/CraftingFontStyle.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace document {
class ICraftingDocument;
class ICraftingDocumentElement;
}
namespace shell {
class Debouncer;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingLetteringPanel {
public:
    static constexpr int DebounceDelayInMilliseconds = 500;
    static constexpr const char* FontItemKey = "FontItemKey";
    static constexpr const char* FontDialogName = "CraftingFontDialog";

    explicit CraftingLetteringPanel(CraftingMachineCanvasPageViewModel& vm);
    ~CraftingLetteringPanel();
    CraftingLetteringPanel(const CraftingLetteringPanel&) = delete;
    CraftingLetteringPanel& operator=(const CraftingLetteringPanel&) = delete;

    // The pause of the debounced update (tests shorten it).
    void SetDelay(int milliseconds);

    void MakeDefaultLetteringProperties();
    void SetLetteringPresets();
    QString FontFamilyKeyToFamily(const std::optional<std::string>& key) const;
    bool SetupLetteringFontStyles();
    void GetCraftingLetteringSettings();
    // The size field again after the letterings were scaled or turned.
    void RefreshLetteringSize();
    void BumpLetterAlignment();

    // The panel's entries.
    void UpdateLetteringText();
    void UpdateLetteringSize();
    void UpdateLetteringGap();
    void UpdateLetteringLineHeight();
    void OnLetteringAlignment(document::LetteringAlignment alignment);
    QCoro::Task<> OnFontButton();
    bool IsFontButtonRunning() const { return m_fontButtonRunning; }
    void UpdateLetteringFont(const CraftingFontPtr& font);
    void OnFontStyleChanged();
    void OnConvertLetteringToPaths();
    void OnAddLettering();
    void SetDefaultLetteringPathProperties();

    void UpdateLetteringDebounced();
    // Applies the panel to the selected letterings as one edit.
    void UpdateCraftingDocumentLetters();
    bool IsInUpdateLettering() const { return _isInUpdateLettering > 0; }
    int ChangeLettersCounter() const { return _changeLettersCounter; }

    bool IsAligned(document::LetteringAlignment alignment) const {
        return !HasMixedLetteringAlignment && SelectedLetteringProperties.Alignment == alignment;
    }

    // The size a lettering shows in millimetres: its font size times its
    // vertical scale (a corner drag scales the element, not the font).
    static core::Decimal EffectiveSizeInMm(const document::ICraftingDocumentElement* element);
    // The font size that makes the lettering show `effective`, its transform
    // kept; none when it cannot be worked out.
    static std::optional<core::Decimal> StoredSizeInMm(const document::ICraftingDocumentElement* element,
                                                       const core::Decimal& effective);

    // Sets a panel value and raises its name on the view model when it changed.
    template <class T>
    void Set(T& field, const T& value, const char* name);

    document::LetteringProperties SelectedLetteringProperties;
    // None (null) when the selected letterings have different texts.
    QString SelectedLetteringText;
    QString LetteringText;
    bool HasLetteringText = false;
    QString LetteringFont;
    bool HasMixedFonts = false;
    std::vector<CraftingFontStyle> LetteringFontStyles;
    std::optional<CraftingFontStyle> SelectedFontStyle;
    bool HasMixedFontStyle = false;
    int LetteringSizePoints = 0;
    bool HasMixedLetteringSize = false;
    int LetteringGap = 0;
    bool HasMixedLetteringGap = false;
    double LetteringLineHeight = 0;
    bool HasMixedLetteringLineHeight = false;
    bool HasMixedLetteringAlignment = false;
    // None until a single lettering has been selected.
    std::optional<document::PathProperties> SelectedLetteringPathProperties;
    document::CraftingDocumentRGB SelectedLetteringMaterialColor{0, 0, 0};

private:
    // The size the selected letterings are seen at; mixed when they show different points.
    struct SeenSize {
        std::optional<core::Decimal> size;
        bool mixed = false;
    };
    static SeenSize SelectedSeenSize(const document::ICraftingDocument& document);
    std::vector<CraftingFontPtr> Fonts() const;
    // The first font of the list with the key, or null.
    CraftingFontPtr FontWithKey(const std::vector<CraftingFontPtr>& fonts, const std::optional<std::string>& key) const;
    void SetSelectedFontStyleByKey(bool firstWhenNone);

    CraftingMachineCanvasPageViewModel& m_vm;
    std::unique_ptr<shell::Debouncer> m_debouncer;
    int _changeLettersCounter = 0;
    int _appliedLettersCounter = 0;
    int _isInUpdateLettering = 0;
    bool m_fontButtonRunning = false;
};

} // namespace editor
