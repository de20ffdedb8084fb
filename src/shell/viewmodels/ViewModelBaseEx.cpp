#include "shell/viewmodels/ViewModelBaseEx.h"

#include "shell/viewmodels/ViewModelBase.h"

namespace shell {

ViewModelBaseEx::ViewModelBaseEx(std::shared_ptr<IAnalytics> analytics, INavigationService& navigation,
                                 ClickHandler& clickHandler, QObject* parent)
    : BindableBaseEx(navigation, clickHandler, parent), m_analytics(std::move(analytics)) {}

QString ViewModelBaseEx::ScreenName() const { return ViewModelBase::SimpleClassName(*this); }

void ViewModelBaseEx::Initialize(const NavigationParameters&) {
    m_analytics->TrackScreenView(metaObject(), ScreenName());
}

} // namespace shell
