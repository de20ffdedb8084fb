#include "shell/dialogs/PickerDialogViewModel.h"

namespace shell {

void PickerDialogViewModel::OnDialogOpened(const NavigationParameters& parameters) {
    m_items = parameters.GetValue<PickerItems>(QLatin1String(ItemsKey));
    RaisePropertyChanged("Items");
}

void PickerDialogViewModel::Selected(QObject* item) {
    RequestClose({{QLatin1String(SelectedKey), QVariant::fromValue(qobject_cast<PickerItem*>(item))}});
}

} // namespace shell
