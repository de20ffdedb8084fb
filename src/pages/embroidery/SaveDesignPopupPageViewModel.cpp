#include "SaveDesignPopupPageViewModel.h"

#include "PopupGoBack.h"

namespace pages {

SaveDesignPopupPageViewModel::SaveDesignPopupPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                                           std::shared_ptr<shell::INavigationService> navigation)
    : ViewModelBase(std::move(analytics)), m_navigation(std::move(navigation)) {}

void SaveDesignPopupPageViewModel::SelectName() { OnSelectName(); }

void SaveDesignPopupPageViewModel::OnSelectName() {
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(NameKey), m_name);
    StartGoingBack(m_navigation, std::move(parameters));
}

} // namespace pages
