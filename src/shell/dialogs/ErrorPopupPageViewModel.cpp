#include "shell/dialogs/ErrorPopupPageViewModel.h"

namespace shell {

void ErrorPopupPageViewModel::Initialize(const NavigationParameters& parameters) {
    SetProperty(m_title, parameters.GetValue<QString>(QStringLiteral("Title")), &ErrorPopupPageViewModel::TitleChanged);
    SetProperty(m_message, parameters.GetValue<QString>(QStringLiteral("Message")), &ErrorPopupPageViewModel::MessageChanged);
}

} // namespace shell
