#include "shell/dialogs/HelpInfoPopupViewModel.h"

#include "shell/viewmodels/ClickHandler.h"

namespace shell {

HelpInfoPopupViewModel::HelpInfoPopupViewModel(std::shared_ptr<INavigationService> navigation, QObject* parent)
    : BindableBaseEx(*navigation, ClickHandler::Instance(), parent), m_navigationOwner(std::move(navigation)) {}

} // namespace shell
