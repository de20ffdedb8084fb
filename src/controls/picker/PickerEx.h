#pragma once
// The drop-down field's behaviour: the text it shows and the list it offers.
// A tap makes one row per entry of itemsSource (a list, or an item model whose
// entries are its "item" role, else a map of each row's roles), opens
// "PickerDialog" unless there are no rows or the shared double-tap guard
// refuses, and a chosen row makes its entry the selectedItem, reports it by
// selectionChosen(item) (the page writes it to its view model) and runs
// selectionChangedCommand when it accepts its parameter, also when the same
// entry is chosen again. A dialog closed without a choice changes nothing.
// Null entries give no row.
//
// Shown text (shownText): mixedValuesText while hasMixedValues; else the
// entry's text (displayMember, a dotted path of properties, map keys or gadget
// members, with "{0}" of displayFormat replaced by it; without a member the
// entry's own text form); else the title. It is recomputed when selectedItem,
// title or hasMixedValues change; a new mixedValuesText alone shows at the next.
// It is also computed once all initial values are in, as bindings set them in
// no fixed order: a picker built on a mixed selection shows the mixed text.
//
// QML: PickerEx.qml builds the look on PickerExCore. A row's text is told by
// two properties, displayMember (the path) and displayFormat. selectedItem is
// written through its C++ setter on a choice, so a page's binding of it stays.
#include "shell/dialogs/PickerItem.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace shell {
class Command;
class IDialogService;
} // namespace shell

namespace controls {

class PickerEx : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PickerExCore)
    Q_PROPERTY(QVariant itemsSource READ ItemsSource WRITE SetItemsSource NOTIFY itemsSourceChanged)
    Q_PROPERTY(QVariant selectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QString displayMember READ DisplayMember WRITE SetDisplayMember NOTIFY displayMemberChanged)
    Q_PROPERTY(QString displayFormat READ DisplayFormat WRITE SetDisplayFormat NOTIFY displayFormatChanged)
    Q_PROPERTY(QString title READ Title WRITE SetTitle NOTIFY titleChanged)
    Q_PROPERTY(bool hasMixedValues READ HasMixedValues WRITE SetHasMixedValues NOTIFY hasMixedValuesChanged)
    Q_PROPERTY(QString mixedValuesText READ MixedValuesText WRITE SetMixedValuesText NOTIFY mixedValuesTextChanged)
    Q_PROPERTY(double fontSize READ FontSize WRITE SetFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(int labelLineBreakMode READ LabelLineBreakMode WRITE SetLabelLineBreakMode NOTIFY
                   labelLineBreakModeChanged)
    Q_PROPERTY(shell::Command* selectionChangedCommand READ SelectionChangedCommand WRITE SetSelectionChangedCommand
                   NOTIFY selectionChangedCommandChanged)
    Q_PROPERTY(QVariant selectionChangedCommandParameter READ SelectionChangedCommandParameter WRITE
                   SetSelectionChangedCommandParameter NOTIFY selectionChangedCommandParameterChanged)
    Q_PROPERTY(QString shownText READ ShownText NOTIFY shownTextChanged)
public:
    // The label's line-break modes; pages pass them as numbers, so the order is fixed.
    enum LineBreakMode { NoWrap, WordWrap, CharacterWrap, HeadTruncation, TailTruncation, MiddleTruncation };
    Q_ENUM(LineBreakMode)

    explicit PickerEx(QQuickItem* parent = nullptr);
    ~PickerEx() override;

    QVariant ItemsSource() const { return m_itemsSource; }
    void SetItemsSource(const QVariant& value);
    QVariant SelectedItem() const { return m_selectedItem; }
    void SetSelectedItem(const QVariant& value);
    QString DisplayMember() const { return m_displayMember; }
    void SetDisplayMember(const QString& value);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& value);
    QString Title() const { return m_title; }
    void SetTitle(const QString& value);
    bool HasMixedValues() const { return m_hasMixedValues; }
    void SetHasMixedValues(bool value);
    QString MixedValuesText() const { return m_mixedValuesText; }
    void SetMixedValuesText(const QString& value);
    double FontSize() const { return m_fontSize; }
    void SetFontSize(double value);
    int LabelLineBreakMode() const { return m_labelLineBreakMode; }
    void SetLabelLineBreakMode(int value);
    shell::Command* SelectionChangedCommand() const { return m_selectionChangedCommand; }
    void SetSelectionChangedCommand(shell::Command* value);
    QVariant SelectionChangedCommandParameter() const { return m_selectionChangedCommandParameter; }
    void SetSelectionChangedCommandParameter(const QVariant& value);
    QString ShownText() const { return m_shownText; }

    // The dialog row standing for an entry (its text taken when it is made);
    // none for a null entry.
    std::unique_ptr<shell::PickerItem> GetPickerItem(const QVariant& entry) const;
    // The entries of itemsSource, in order.
    QVariantList Entries() const;

    Q_INVOKABLE void OnTapped();

protected:
    void componentComplete() override;

signals:
    void itemsSourceChanged();
    void selectedItemChanged();
    void displayMemberChanged();
    void displayFormatChanged();
    void titleChanged();
    void hasMixedValuesChanged();
    void mixedValuesTextChanged();
    void fontSizeChanged();
    void labelLineBreakModeChanged();
    void selectionChangedCommandChanged();
    void selectionChangedCommandParameterChanged();
    void shownTextChanged();
    void selectionChosen(QVariant item);

private:
    std::optional<QString> EntryText(const QVariant& entry) const;
    void RefreshShownText();
    QCoro::Task<> Choose(shell::IDialogService& dialogs);

    QVariant m_itemsSource;
    QVariant m_selectedItem;
    QString m_displayMember;
    QString m_displayFormat;
    QString m_title;
    bool m_hasMixedValues = false;
    QString m_mixedValuesText;
    double m_fontSize = -1;
    int m_labelLineBreakMode = MiddleTruncation;
    QPointer<shell::Command> m_selectionChangedCommand;
    QVariant m_selectionChangedCommandParameter;
    QString m_shownText;

    // The rows of the latest tap, with the entries they stand for; kept until
    // the next tap, since the dialog's view may outlive its answer a little.
    std::vector<std::unique_ptr<shell::PickerItem>> m_rows;
    QVariantList m_rowEntries;
};

} // namespace controls
