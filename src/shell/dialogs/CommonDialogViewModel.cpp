#include "shell/dialogs/CommonDialogViewModel.h"

namespace shell {

CommonDialogViewModel::CommonDialogViewModel(std::shared_ptr<II18n> i18n, QObject* parent)
    : BindableBase(parent),
      m_leftButtonText(i18n->GetString(QStringLiteral("common_btn_yes"))),
      m_rightButtonText(i18n->GetString(QStringLiteral("common_btn_no"))) {}

void CommonDialogViewModel::OnDialogOpened(const NavigationParameters& parameters) {
    if (parameters.ContainsKey(QLatin1String(CommonDialogMessage)))
        SetProperty(m_message, parameters.GetValue<QString>(QLatin1String(CommonDialogMessage)),
                    &CommonDialogViewModel::MessageChanged);
}

void CommonDialogViewModel::Answer(bool result) {
    RequestClose({{QLatin1String(CommonDialogResult), result}});
}

} // namespace shell
