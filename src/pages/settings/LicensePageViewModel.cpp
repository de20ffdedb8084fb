#include "pages/settings/LicensePageViewModel.h"

#include "core/IPreferences.h"
#include "shell/helpers/LayoutServices.h"
#include "shell/config/WebSites.h"

namespace pages {

LicensePageViewModel::LicensePageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                           std::shared_ptr<core::IPreferences> preferences, QObject* parent)
    : ViewModelBase(std::move(analytics), parent), m_preferences(std::move(preferences)) {}

QString LicensePageViewModel::LicenseUrl() const {
    const QString site = shell::WebSites::Resolve(m_preferences.get()).HelpSiteBaseUrl;
    return shell::LayoutServices::SitePage(site, QString::fromLatin1(LicensePath));
}

void LicensePageViewModel::SetSource(const QString& source) {
    SetProperty(m_source, source, &LicensePageViewModel::SourceChanged);
}

void LicensePageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBase::Initialize(parameters);
    m_source = LicenseUrl();
    RaisePropertyChanged("Source");
}

} // namespace pages
