#pragma once
// Base of simple page view models: reports the shown screen when initialised.
#include "shell/IAnalytics.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <memory>

namespace shell {

class ViewModelBase : public BindableBase, public IInitialize {
    Q_OBJECT
public:
    explicit ViewModelBase(std::shared_ptr<IAnalytics> analytics, QObject* parent = nullptr);

    IAnalytics& Analytics() const { return *m_analytics; }
    // The name reported for the screen: by default the class's own name.
    virtual QString ScreenName() const;
    void Initialize(const NavigationParameters& parameters) override;

    // The class name without its namespace ("LoginPageViewModel").
    static QString SimpleClassName(const QObject& object);

private:
    std::shared_ptr<IAnalytics> m_analytics;
};

} // namespace shell
