#pragma once
// The list picker ("PickerDialog"): "Items" (shell::PickerItems) in, the
// tapped item under "Selected" out; closing without a choice gives no result.
#include "shell/dialogs/IDialogAware.h"
#include "shell/dialogs/PickerItem.h"
#include "shell/viewmodels/BindableBase.h"

#include <QtQml/qqmlregistration.h>

namespace shell {

class PickerDialogViewModel : public BindableBase, public IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
    Q_PROPERTY(QList<QObject*> Items READ ItemObjects NOTIFY ItemsChanged)
public:
    static constexpr const char* ItemsKey = "Items";
    static constexpr const char* SelectedKey = "Selected";

    using BindableBase::BindableBase;

    const PickerItems& Items() const { return m_items; }
    QList<QObject*> ItemObjects() const { return {m_items.begin(), m_items.end()}; }

    Q_INVOKABLE void Selected(QObject* item);
    Q_INVOKABLE void Close() { RequestClose({}); }

    void OnDialogOpened(const NavigationParameters& parameters) override;

signals:
    void ItemsChanged();

private:
    PickerItems m_items;
};

} // namespace shell
