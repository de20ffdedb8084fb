#pragma once
// The lettering panel of the editor's right panel. Its working copy is filled
// with defaults when the editor is made, refreshed from the selection, changed
// by the panel's entries (text, size, gap, line height and alignment reach the
// selected letterings 500 ms after the last change as one undo entry; font and
// style at once) and given to every new lettering.
#include "document/CraftingDocumentRGB.h"
#include "document/PathProperties.h"
#include "document/lettering/LetteringAlignment.h"
#include "document/lettering/LetteringProperties.h"
#include "editor/lettering/CraftingFont.h"
#include "editor/viewmodel/CraftingFontStyle.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace document {
class ICraftingDocument;
class ICraftingDocumentElement;
}
namespace shell {
class Command;
class Debouncer;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingLetteringPanel : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor page")
    Q_PROPERTY(QString SelectedLetteringText READ SelectedLetteringText NOTIFY SelectedLetteringTextChanged)
    Q_PROPERTY(QString LetteringText READ LetteringText WRITE SetLetteringText NOTIFY LetteringTextChanged)
    Q_PROPERTY(bool HasLetteringText READ HasLetteringText NOTIFY HasLetteringTextChanged)
    Q_PROPERTY(QString LetteringFont READ LetteringFont NOTIFY LetteringFontChanged)
    Q_PROPERTY(bool HasMixedFonts READ HasMixedFonts NOTIFY HasMixedFontsChanged)
    Q_PROPERTY(QVariantList LetteringFontStyles READ LetteringFontStyles NOTIFY LetteringFontStylesChanged)
    Q_PROPERTY(QVariant SelectedFontStyle READ SelectedFontStyle WRITE SetSelectedFontStyle NOTIFY SelectedFontStyleChanged)
    Q_PROPERTY(bool HasMixedFontStyle READ HasMixedFontStyle NOTIFY HasMixedFontStyleChanged)
    // The stored style no style of the font matches, as "<its name> (missing)"; else empty.
    Q_PROPERTY(QString MissingFontStyle READ MissingFontStyle NOTIFY MissingFontStyleChanged)
    Q_PROPERTY(int LetteringSizePoints READ LetteringSizePoints WRITE SetLetteringSizePoints NOTIFY LetteringSizePointsChanged)
    Q_PROPERTY(bool HasMixedLetteringSize READ HasMixedLetteringSize NOTIFY HasMixedLetteringSizeChanged)
    Q_PROPERTY(int LetteringGap READ LetteringGap WRITE SetLetteringGap NOTIFY LetteringGapChanged)
    Q_PROPERTY(bool HasMixedLetteringGap READ HasMixedLetteringGap NOTIFY HasMixedLetteringGapChanged)
    Q_PROPERTY(double LetteringLineHeight READ LetteringLineHeight WRITE SetLetteringLineHeight NOTIFY LetteringLineHeightChanged)
    Q_PROPERTY(bool HasMixedLetteringLineHeight READ HasMixedLetteringLineHeight NOTIFY HasMixedLetteringLineHeightChanged)
    Q_PROPERTY(bool HasMixedLetteringAlignment READ HasMixedLetteringAlignment NOTIFY HasMixedLetteringAlignmentChanged)
    Q_PROPERTY(bool IsLetteringLeftAligned READ IsLetteringLeftAligned NOTIFY IsLetteringLeftAlignedChanged)
    Q_PROPERTY(bool IsLetteringCenterAligned READ IsLetteringCenterAligned NOTIFY IsLetteringCenterAlignedChanged)
    Q_PROPERTY(bool IsLetteringRightAligned READ IsLetteringRightAligned NOTIFY IsLetteringRightAlignedChanged)
    Q_PROPERTY(shell::Command* FontButtonCmd READ MakeFontButtonCmd NOTIFY FontButtonCmdChanged)
    Q_PROPERTY(shell::Command* FontStyleChanged READ MakeFontStyleChanged CONSTANT)
    Q_PROPERTY(shell::Command* LetteringAlignmentCommand READ MakeLetteringAlignmentCommand CONSTANT)
    Q_PROPERTY(shell::Command* ConvertLetteringToPaths READ MakeConvertLetteringToPaths CONSTANT)

public:
    static constexpr int DebounceDelayInMilliseconds = 500;
    static constexpr const char* FontItemKey = "FontItemKey";
    static constexpr const char* FontDialogName = "CraftingFontDialog";

    explicit CraftingLetteringPanel(CraftingMachineCanvasPageViewModel& vm);
    ~CraftingLetteringPanel() override;

    // The pause of the debounced update (tests shorten it).
    void SetDelay(int milliseconds);

    void MakeDefaultLetteringProperties();
    void SetLetteringPresets();
    QString FontFamilyKeyToFamily(const std::optional<std::string>& key) const;
    bool SetupLetteringFontStyles();
    // Reads the selected letterings into the panel (not while the panel itself is updating them).
    Q_INVOKABLE void GetCraftingLetteringSettings();
    // The size field again after the letterings were scaled or turned.
    void RefreshLetteringSize();
    void BumpLetterAlignment();

    // The panel's entries.
    Q_INVOKABLE void UpdateLetteringText();
    Q_INVOKABLE void UpdateLetteringSize();
    Q_INVOKABLE void UpdateLetteringGap();
    Q_INVOKABLE void UpdateLetteringLineHeight();
    void OnLetteringAlignment(document::LetteringAlignment alignment);
    QCoro::Task<> OnFontButton();
    bool IsFontButtonRunning() const { return m_fontButtonRunning; }
    void UpdateLetteringFont(const CraftingFontPtr& font);
    void OnFontStyleChanged();
    void OnConvertLetteringToPaths();
    void OnAddLettering();
    void SetDefaultLetteringPathProperties();

    void UpdateLetteringDebounced();
    // A change still in its pause goes to the design now: the text box let go
    // of the keyboard (a click on the canvas), and the letters it was typed
    // for are still the selection.
    Q_INVOKABLE void ApplyPendingLetteringChange();
    // Applies the panel to the selected letterings as one edit.
    void UpdateCraftingDocumentLetters();
    bool IsInUpdateLettering() const { return _isInUpdateLettering > 0; }
    int ChangeLettersCounter() const { return _changeLettersCounter; }

    bool IsAligned(document::LetteringAlignment alignment) const {
        return !m_hasMixedLetteringAlignment && m_selectedLetteringProperties.Alignment == alignment;
    }

    QString SelectedLetteringText() const { return m_selectedLetteringText; }
    QString LetteringText() const { return m_letteringText; }
    void SetLetteringText(const QString& value) { Set(m_letteringText, value, "LetteringText"); }
    bool HasLetteringText() const { return m_hasLetteringText; }
    QString LetteringFont() const { return m_letteringFont; }
    bool HasMixedFonts() const { return m_hasMixedFonts; }
    QVariantList LetteringFontStyles() const;
    // The picked style (null for none); a style of another font picks none.
    QVariant SelectedFontStyle() const;
    void SetSelectedFontStyle(const QVariant& style);
    bool HasMixedFontStyle() const { return m_hasMixedFontStyle; }
    QString MissingFontStyle() const { return m_missingFontStyle; }
    int LetteringSizePoints() const { return m_letteringSizePoints; }
    void SetLetteringSizePoints(int value) { Set(m_letteringSizePoints, value, "LetteringSizePoints"); }
    bool HasMixedLetteringSize() const { return m_hasMixedLetteringSize; }
    int LetteringGap() const { return m_letteringGap; }
    void SetLetteringGap(int value) { Set(m_letteringGap, value, "LetteringGap"); }
    bool HasMixedLetteringGap() const { return m_hasMixedLetteringGap; }
    double LetteringLineHeight() const { return m_letteringLineHeight; }
    void SetLetteringLineHeight(double value) { Set(m_letteringLineHeight, value, "LetteringLineHeight"); }
    bool HasMixedLetteringLineHeight() const { return m_hasMixedLetteringLineHeight; }
    bool HasMixedLetteringAlignment() const { return m_hasMixedLetteringAlignment; }
    bool IsLetteringLeftAligned() const { return IsAligned(document::LetteringAlignment::left); }
    bool IsLetteringCenterAligned() const { return IsAligned(document::LetteringAlignment::center); }
    bool IsLetteringRightAligned() const { return IsAligned(document::LetteringAlignment::right); }
    const document::LetteringProperties& SelectedLetteringProperties() const { return m_selectedLetteringProperties; }
    // None until a single lettering has been selected.
    const std::optional<document::PathProperties>& SelectedLetteringPathProperties() const {
        return m_selectedLetteringPathProperties;
    }
    document::CraftingDocumentRGB SelectedLetteringMaterialColor() const { return m_selectedLetteringMaterialColor; }
    shell::Command* MakeFontButtonCmd();
    shell::Command* MakeFontStyleChanged();
    // The parameter is the alignment's number (left 0, center 1, right 2).
    shell::Command* MakeLetteringAlignmentCommand();
    shell::Command* MakeConvertLetteringToPaths();
    // Whether the text editor was asked for since the selection last changed;
    // the asking is used up. A panel built after the message asks at its build.
    Q_INVOKABLE bool TakeTextEditorRequest();

    // The size a lettering shows in millimetres: its font size times its
    // vertical scale (a corner drag scales the element, not the font).
    static core::Decimal EffectiveSizeInMm(const document::ICraftingDocumentElement* element);
    // The font size that makes the lettering show `effective`, its transform
    // kept; none when it cannot be worked out.
    static std::optional<core::Decimal> StoredSizeInMm(const document::ICraftingDocumentElement* element,
                                                       const core::Decimal& effective);

signals:
    void SelectedLetteringTextChanged();
    void LetteringTextChanged();
    void HasLetteringTextChanged();
    void LetteringFontChanged();
    void HasMixedFontsChanged();
    void LetteringFontStylesChanged();
    void SelectedFontStyleChanged();
    void HasMixedFontStyleChanged();
    void LetteringSizePointsChanged();
    void HasMixedLetteringSizeChanged();
    void LetteringGapChanged();
    void HasMixedLetteringGapChanged();
    void LetteringLineHeightChanged();
    void HasMixedLetteringLineHeightChanged();
    void HasMixedLetteringAlignmentChanged();
    void IsLetteringLeftAlignedChanged();
    void IsLetteringCenterAlignedChanged();
    void IsLetteringRightAlignedChanged();
    void FontButtonCmdChanged();
    void MissingFontStyleChanged();
    // The message centre's "EnableTextEditor" and "ScrollToTop", for the
    // lettering panels' text boxes and scroll views (lower case for QML's handlers).
    void enableTextEditor();
    void scrollToTop();

private:
    // Sets a panel value and raises its name when it changed.
    template <class T>
    void Set(T& field, const T& value, const char* name);
    void FollowTextEditorMessages();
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
    void RefreshMissingFontStyle();
    // "<name> (missing)".
    QString Missing(const QString& name) const;
    void ApplyLetteringChange(int count);

    CraftingMachineCanvasPageViewModel& m_vm;
    document::LetteringProperties m_selectedLetteringProperties;
    // None (null) when the selected letterings have different texts.
    QString m_selectedLetteringText;
    QString m_letteringText;
    bool m_hasLetteringText = false;
    QString m_letteringFont;
    bool m_hasMixedFonts = false;
    std::vector<CraftingFontStyle> m_letteringFontStyles;
    std::optional<CraftingFontStyle> m_selectedFontStyle;
    bool m_hasMixedFontStyle = false;
    QString m_missingFontStyle;
    int m_letteringSizePoints = 0;
    bool m_hasMixedLetteringSize = false;
    int m_letteringGap = 0;
    bool m_hasMixedLetteringGap = false;
    double m_letteringLineHeight = 0;
    bool m_hasMixedLetteringLineHeight = false;
    bool m_hasMixedLetteringAlignment = false;
    std::optional<document::PathProperties> m_selectedLetteringPathProperties;
    document::CraftingDocumentRGB m_selectedLetteringMaterialColor{0, 0, 0};
    // The selection counter when the text editor was asked for; -1: not asked.
    int m_textEditorRequest = -1;
    std::unique_ptr<shell::Debouncer> m_debouncer;
    int _changeLettersCounter = 0;
    int _appliedLettersCounter = 0;
    int _isInUpdateLettering = 0;
    bool m_fontButtonRunning = false;
};

} // namespace editor
