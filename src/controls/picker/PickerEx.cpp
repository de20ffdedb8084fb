#include "controls/picker/PickerEx.h"

#include "controls/ControlServices.h"
#include "controls/inputs/StoreProperty.h"
#include "controls/picker/PickerDialogRequest.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QAbstractItemModel>
#include <QJSValue>

namespace controls {
namespace {

bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

QVariant Plain(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// One step of a display path: an object's property, a map's key or a gadget's member.
QVariant Member(const QVariant& value, const QString& name) {
    if (IsNull(value))
        return {};
    if (QObject* object = value.value<QObject*>())
        return object->property(name.toUtf8().constData());
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return value.toMap().value(name);
    if (value.metaType() == QMetaType::fromType<QVariantHash>())
        return value.toHash().value(name);
    if (const QMetaObject* gadget = value.metaType().metaObject();
        gadget && value.metaType().flags().testFlag(QMetaType::IsGadget)) {
        const int index = gadget->indexOfProperty(name.toUtf8().constData());
        return index < 0 ? QVariant() : gadget->property(index).readOnGadget(value.constData());
    }
    return {};
}

// The text form of a value: its string conversion, an object's class name.
std::optional<QString> TextForm(const QVariant& value) {
    if (IsNull(value))
        return std::nullopt;
    if (const QObject* object = value.value<QObject*>())
        return QString::fromLatin1(object->metaObject()->className());
    return value.toString();
}

QVariantList ModelEntries(const QAbstractItemModel& model) {
    const QHash<int, QByteArray> roles = model.roleNames();
    const int itemRole = roles.key(QByteArrayLiteral("item"), -1);
    QVariantList entries;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (itemRole >= 0) {
            entries.append(model.data(index, itemRole));
            continue;
        }
        QVariantMap entry;
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            entry.insert(QString::fromUtf8(it.value()), model.data(index, it.key()));
        entries.append(entry);
    }
    return entries;
}

} // namespace

PickerEx::PickerEx(QQuickItem* parent) : QQuickItem(parent) {}

PickerEx::~PickerEx() = default;

void PickerEx::componentComplete() {
    QQuickItem::componentComplete();
    RefreshShownText();
}

void PickerEx::SetItemsSource(const QVariant& value) {
    if (value == m_itemsSource)
        return;
    m_itemsSource = value;
    emit itemsSourceChanged();
}

void PickerEx::SetSelectedItem(const QVariant& value) {
    if (value == m_selectedItem && value.metaType() == m_selectedItem.metaType())
        return;
    m_selectedItem = value;
    emit selectedItemChanged();
    RefreshShownText();
}

void PickerEx::SetDisplayMember(const QString& value) {
    StoreProperty(this, m_displayMember, value, &PickerEx::displayMemberChanged);
}

void PickerEx::SetDisplayFormat(const QString& value) {
    StoreProperty(this, m_displayFormat, value, &PickerEx::displayFormatChanged);
}

void PickerEx::SetTitle(const QString& value) {
    if (StoreProperty(this, m_title, value, &PickerEx::titleChanged))
        RefreshShownText();
}

void PickerEx::SetHasMixedValues(bool value) {
    if (StoreProperty(this, m_hasMixedValues, value, &PickerEx::hasMixedValuesChanged))
        RefreshShownText();
}

void PickerEx::SetMixedValuesText(const QString& value) {
    StoreProperty(this, m_mixedValuesText, value, &PickerEx::mixedValuesTextChanged);
}

void PickerEx::SetFontSize(double value) { StoreProperty(this, m_fontSize, value, &PickerEx::fontSizeChanged); }

void PickerEx::SetLabelLineBreakMode(int value) {
    StoreProperty(this, m_labelLineBreakMode, value, &PickerEx::labelLineBreakModeChanged);
}

void PickerEx::SetSelectionChangedCommand(shell::Command* value) {
    if (value == m_selectionChangedCommand)
        return;
    m_selectionChangedCommand = value;
    emit selectionChangedCommandChanged();
}

void PickerEx::SetSelectionChangedCommandParameter(const QVariant& value) {
    if (value == m_selectionChangedCommandParameter)
        return;
    m_selectionChangedCommandParameter = value;
    emit selectionChangedCommandParameterChanged();
}

std::optional<QString> PickerEx::EntryText(const QVariant& entry) const {
    if (IsNull(entry))
        return std::nullopt;
    if (m_displayMember.isEmpty())
        return TextForm(Plain(entry));
    QVariant value = Plain(entry);
    for (const QString& name : m_displayMember.split(QLatin1Char('.')))
        value = Member(Plain(value), name);
    const std::optional<QString> text = TextForm(value);
    if (!text || m_displayFormat.isEmpty())
        return text;
    QString formatted = m_displayFormat;
    return formatted.replace(QLatin1String("{0}"), *text);
}

std::unique_ptr<shell::PickerItem> PickerEx::GetPickerItem(const QVariant& entry) const {
    if (IsNull(entry))
        return nullptr;
    return std::make_unique<shell::PickerItem>(EntryText(entry).value_or(QString()));
}

QVariantList PickerEx::Entries() const {
    const QVariant source = Plain(m_itemsSource);
    if (IsNull(source))
        return {};
    if (QObject* object = source.value<QObject*>()) {
        const auto* model = qobject_cast<const QAbstractItemModel*>(object);
        return model ? ModelEntries(*model) : QVariantList();
    }
    if (source.metaType() != QMetaType::fromType<QString>() && source.canConvert<QVariantList>())
        return source.toList();
    return {};
}

void PickerEx::RefreshShownText() {
    QString text;
    if (m_hasMixedValues)
        text = m_mixedValuesText;
    else
        text = EntryText(m_selectedItem).value_or(m_title);
    StoreProperty(this, m_shownText, text, &PickerEx::shownTextChanged);
}

void PickerEx::OnTapped() {
    std::vector<std::unique_ptr<shell::PickerItem>> rows;
    QVariantList entries;
    for (const QVariant& entry : Entries()) {
        if (auto row = GetPickerItem(entry)) {
            rows.push_back(std::move(row));
            entries.append(entry);
        }
    }
    if (rows.empty())
        return;
    ControlServices* services = PickerDialogRequest::ServicesForTap(this);
    if (!services)
        return;
    m_rows = std::move(rows);
    m_rowEntries = std::move(entries);
    shell::FireAndForgetSafeAsync(Choose(services->Dialogs()));
}

QCoro::Task<> PickerEx::Choose(shell::IDialogService& dialogs) {
    QPointer<PickerEx> self(this);
    shell::PickerItems rows;
    for (const auto& row : m_rows)
        rows.append(row.get());
    const QVariantList entries = m_rowEntries;
    shell::PickerItem* chosen = co_await PickerDialogRequest::ChooseAsync(dialogs, rows);
    if (!self || !chosen)
        co_return;
    // A row that is not one of ours stands for the current selection.
    const qsizetype index = rows.indexOf(chosen);
    const QVariant item = index >= 0 ? entries.at(index) : m_selectedItem;
    SetSelectedItem(item);
    emit selectionChosen(item);
    if (m_selectionChangedCommand)
        m_selectionChangedCommand->execute(m_selectionChangedCommandParameter);
}

} // namespace controls
