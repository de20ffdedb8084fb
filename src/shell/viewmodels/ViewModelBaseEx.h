#pragma once
// Help mode plus the screen report of ViewModelBase.
#include "shell/IAnalytics.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <memory>

namespace shell {

class ViewModelBaseEx : public BindableBaseEx, public IInitialize {
    Q_OBJECT
public:
    ViewModelBaseEx(std::shared_ptr<IAnalytics> analytics, INavigationService& navigation,
                    ClickHandler& clickHandler, QObject* parent = nullptr);

    IAnalytics& Analytics() const { return *m_analytics; }
    virtual QString ScreenName() const;
    void Initialize(const NavigationParameters& parameters) override;

private:
    std::shared_ptr<IAnalytics> m_analytics;
};

} // namespace shell
