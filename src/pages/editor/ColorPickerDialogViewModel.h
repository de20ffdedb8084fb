#pragma once
// The colour dialog: the current colour, its channels as decimal texts, the
// palette and the six most recently used colours. Every colour it opens with
// or closes with is recorded as used, also when the user cancels.
#include "editor/prepare/ObjectListModel.h"
#include "shell/dialogs/IDialogAware.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace shell {
class ICraftingLastUsedColors;
}

namespace editor {

class ColorSwatchItem;

class ColorPickerDialogViewModel : public shell::BindableBaseEx, public shell::IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
    Q_PROPERTY(QColor Color READ Color WRITE SetColor NOTIFY ColorChanged)
    Q_PROPERTY(QString ColorR READ ColorR WRITE SetColorR NOTIFY ColorRChanged)
    Q_PROPERTY(QString ColorG READ ColorG WRITE SetColorG NOTIFY ColorGChanged)
    Q_PROPERTY(QString ColorB READ ColorB WRITE SetColorB NOTIFY ColorBChanged)
    Q_PROPERTY(editor::ObjectListModel* ColorSwatchItems READ ColorSwatchItems NOTIFY ColorSwatchItemsChanged)
    Q_PROPERTY(editor::ObjectListModel* LastUsedColorSwatchItems READ LastUsedColorSwatchItems NOTIFY
                   LastUsedColorSwatchItemsChanged)
    Q_PROPERTY(bool IsUpArrowVisible READ IsUpArrowVisible NOTIFY IsUpArrowVisibleChanged)
    Q_PROPERTY(bool IsDownArrowVisible READ IsDownArrowVisible NOTIFY IsDownArrowVisibleChanged)
    Q_PROPERTY(bool HasScrollEnabled READ HasScrollEnabled WRITE SetHasScrollEnabled NOTIFY HasScrollEnabledChanged)
    Q_PROPERTY(QString ModalTitleHelpID READ ModalTitleHelpID CONSTANT)
    Q_PROPERTY(shell::Command* ApplyColorCommand READ ApplyColorCommand CONSTANT)
    Q_PROPERTY(shell::Command* LastColorClickCmd READ LastColorClickCmd CONSTANT)
    Q_PROPERTY(shell::Command* UpArrowCommand READ UpArrowCommand CONSTANT)
    Q_PROPERTY(shell::Command* DownArrowCommand READ DownArrowCommand CONSTANT)
public:
    struct RGB {
        int r = 0;
        int g = 0;
        int b = 0;
        friend bool operator==(const RGB&, const RGB&) = default;
    };
    static constexpr int LastUsedSwatchCount = 6;

    ColorPickerDialogViewModel(shell::INavigationService& navigation, shell::ClickHandler& clickHandler,
                               std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                               QObject* parent = nullptr);
    ~ColorPickerDialogViewModel() override;

    QColor Color() const { return m_color; }
    // Rewrites the three channel texts that differ.
    void SetColor(const QColor& color);
    QString ColorR() const { return m_colorR; }
    QString ColorG() const { return m_colorG; }
    QString ColorB() const { return m_colorB; }
    // A text of decimal digits from 0 to 255 sets its channel; any other
    // text stays as typed and changes nothing.
    void SetColorR(const QString& text) { SetChannelText(m_colorR, text, &RGB::r, &ColorPickerDialogViewModel::ColorRChanged); }
    void SetColorG(const QString& text) { SetChannelText(m_colorG, text, &RGB::g, &ColorPickerDialogViewModel::ColorGChanged); }
    void SetColorB(const QString& text) { SetChannelText(m_colorB, text, &RGB::b, &ColorPickerDialogViewModel::ColorBChanged); }

    ObjectListModel* ColorSwatchItems() const { return m_colorSwatchItems; }
    ObjectListModel* LastUsedColorSwatchItems() const { return m_lastUsedColorSwatchItems; }
    bool IsUpArrowVisible() const { return m_isUpArrowVisible; }
    bool IsDownArrowVisible() const { return m_isDownArrowVisible; }
    bool HasScrollEnabled() const { return m_hasScrollEnabled; }
    void SetHasScrollEnabled(bool value);
    static QString ModalTitleHelpID() { return QStringLiteral("helpid_emb_modal_color_picker_title"); }

    shell::Command* ApplyColorCommand() const { return m_applyColorCommand; }
    shell::Command* LastColorClickCmd() const { return m_lastColorClickCmd; }
    shell::Command* UpArrowCommand() const { return m_upArrowCommand; }
    shell::Command* DownArrowCommand() const { return m_downArrowCommand; }

    void OnDialogOpened(const shell::NavigationParameters& parameters) override;
    bool CanCloseDialog() override { return true; }
    void OnDialogClosed() override {}

    void FetchColorPaletteItems();
    // The channels of the current colour: floor of 255 times each, in 0..255.
    RGB ReadColorAsRGB() const;
    void MaybeUpdateColorByRGB(RGB rgb);
    static int Clamp(int value, int minimum, int maximum);
    void OnColorSwatchClicked(ColorSwatchItem* item);
    void OnLastColorClickCmd(QObject* item);
    void OnUpArrowClicked();
    void OnDownArrowClicked();
    // Records a colour argument as used; anything else is ignored.
    void MaybeSaveColor(const QVariant& color);
    // OK passes the colour, Cancel nothing: the answer is {"Color": colour} or empty.
    Q_INVOKABLE void Close(const QVariant& color = {});

signals:
    void ColorChanged();
    void ColorRChanged();
    void ColorGChanged();
    void ColorBChanged();
    void ColorSwatchItemsChanged();
    void LastUsedColorSwatchItemsChanged();
    void IsUpArrowVisibleChanged();
    void IsDownArrowVisibleChanged();
    void HasScrollEnabledChanged();

private:
    void SetChannelText(QString& field, const QString& text, int RGB::*channel,
                        void (ColorPickerDialogViewModel::*notify)());
    void RewriteChannelTexts();
    void SetArrows(bool up, bool down);
    void ReplaceList(ObjectListModel*& field, std::unique_ptr<ObjectListModel> list,
                     void (ColorPickerDialogViewModel::*notify)());

    std::shared_ptr<shell::ICraftingLastUsedColors> m_lastUsedColors;
    QColor m_color = QColor::fromRgbF(0, 0, 0, 0);
    // Filled when the dialog opens.
    QString m_colorR, m_colorG, m_colorB;
    ObjectListModel* m_colorSwatchItems = nullptr;
    ObjectListModel* m_lastUsedColorSwatchItems = nullptr;
    bool m_isUpArrowVisible = true;
    bool m_isDownArrowVisible = false;
    bool m_hasScrollEnabled = true;
    shell::Command* m_applyColorCommand;
    shell::Command* m_lastColorClickCmd;
    shell::Command* m_upArrowCommand;
    shell::Command* m_downArrowCommand;
};

} // namespace editor
