#pragma once
// The About page's view model: the version text, the update check on demand
// (an offer to download a newer version, or word that there is none) and, for
// a staff account, a tap on the version caption that switches the tester
// preference "language_dev_default_display" (shown as a trailing "+").
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace cloud {
class IApi;
class IAuth;
} // namespace cloud
namespace core {
class IPreferences;
}
namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace pages {

// The application's version as its four numbers "Major.Minor.Build.Revision",
// and the Build number alone.
struct AppInfo {
    QString VersionString;
    QString BuildString;
    // From a dotted version; missing numbers read 0.
    static AppInfo FromVersion(const QString& version);
    // The running application's version.
    static AppInfo Current();
};

// Without the cloud client, the dialogs or the texts the update check does nothing;
// without the account service the caption's tap does nothing.
struct AboutPageServices {
    std::shared_ptr<shell::IAnalytics> analytics;
    std::optional<AppInfo> appInfo;
    std::shared_ptr<core::IPreferences> preferences;
    std::shared_ptr<cloud::IAuth> auth;
    std::shared_ptr<cloud::IApi> api;
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<shell::IPageDialogService> dialog;
    // How long the staff check waits for the user record.
    int staffCheckLimitMs = 3000;
};

class AboutPageViewModel : public shell::ViewModelBase, public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString VersionString READ VersionString NOTIFY VersionStringChanged)
    Q_PROPERTY(shell::Command* CheckUwpAppUpdateCommand READ CheckUwpAppUpdateCommand CONSTANT)
    Q_PROPERTY(shell::Command* CurrentVersionTapped READ CurrentVersionTapped CONSTANT)
public:
    static constexpr const char* CheckForUpdateAfterNavigatedTo = "CheckForUpdateAfterNavigatedTo";

    explicit AboutPageViewModel(AboutPageServices services, QObject* parent = nullptr);

    QString ScreenName() const override { return QStringLiteral("about"); }
    const std::optional<AppInfo>& GetAppInfo() const { return m_services.appInfo; }
    QString VersionString() const;
    shell::Command* CheckUwpAppUpdateCommand() const { return m_checkUpdate; }
    shell::Command* CurrentVersionTapped() const { return m_versionTapped; }

    QCoro::Task<> CheckUwpAppUpdatedVersion();
    QCoro::Task<> OnCurrentVersionTapped();
    QCoro::Task<std::optional<bool>> GetIsLarkspurEmployeeAccount(int millisecondsTimeout);

    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters&) override {}

signals:
    void VersionStringChanged();

private:
    AboutPageServices m_services;
    shell::Command* m_checkUpdate = nullptr;
    shell::Command* m_versionTapped = nullptr;
};

} // namespace pages
