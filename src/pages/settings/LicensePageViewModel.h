#pragma once
// The licence page's view model: the licence's web page on the help host
// ("HelpSiteBaseUrl", its scheme, host and port) for the page's web view.
#include "shell/viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace core {
class IPreferences;
}

namespace pages {

class LicensePageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString Source READ Source WRITE SetSource NOTIFY SourceChanged)
public:
    static constexpr const char* LicensePath = "/license/app/uwp_1-0.html";

    LicensePageViewModel(std::shared_ptr<shell::IAnalytics> analytics, std::shared_ptr<core::IPreferences> preferences,
                         QObject* parent = nullptr);

    QString ScreenName() const override { return QStringLiteral("License"); }
    // Reports the screen, then shows the licence address (raising "Source" even when unchanged).
    void Initialize(const shell::NavigationParameters& parameters) override;

    QString LicenseUrl() const;
    QString Source() const { return m_source; }
    void SetSource(const QString& source);

signals:
    void SourceChanged();

private:
    std::shared_ptr<core::IPreferences> m_preferences;
    QString m_source;
};

} // namespace pages
