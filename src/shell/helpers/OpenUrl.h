#pragma once
// Opens a web address in the desktop's browser from a page layout:
//   OpenUrl { id: policy; url: LayoutServices.servicePage("/privacy-policy") }   ...   onClicked: policy.open()
// The address is the remote-configuration value named by remoteSetting, or
// else url. Only http and https addresses open; others are refused and logged.
// When nothing opens, a layout's opener says so in an alert with the address.
// QML names: url, remoteSetting and launchMode stand for Url, RemoteSetting
// and LaunchMode.
#include "shell/IRemoteConfig.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace shell {

class II18n;
class IPageDialogService;

class OpenUrl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ Url WRITE SetUrl NOTIFY urlChanged)
    Q_PROPERTY(QString remoteSetting READ RemoteSetting WRITE SetRemoteSetting NOTIFY remoteSettingChanged)
    Q_PROPERTY(BrowserLaunchMode launchMode READ LaunchMode WRITE SetLaunchMode NOTIFY launchModeChanged)
public:
    // Both open the desktop's browser.
    enum BrowserLaunchMode { SystemPreferred, External };
    Q_ENUM(BrowserLaunchMode)

    using RemoteConfigResolver = std::function<std::shared_ptr<IRemoteConfig>()>;

    explicit OpenUrl(QObject* parent = nullptr) : QObject(parent) {}

    // The application's container, set by the composition root.
    static void SetRemoteConfigResolver(RemoteConfigResolver resolver);

    QString Url() const { return m_url; }
    void SetUrl(const QString& url);
    QString RemoteSetting() const { return m_remoteSetting; }
    void SetRemoteSetting(const QString& key);
    BrowserLaunchMode LaunchMode() const { return m_launchMode; }
    void SetLaunchMode(BrowserLaunchMode mode);

    // The address this opens now; empty when there is none.
    QString Address() const;
    // False when nothing was opened (no address, not http or https, or no browser).
    Q_INVOKABLE bool open();

    // The alert that no browser opened the address, with the address to copy.
    static QCoro::Task<> TellNotOpened(QString address, std::shared_ptr<IPageDialogService> dialogs,
                                       std::shared_ptr<II18n> i18n);
    // Opens a web address (http or https) as open() does, for code without a
    // layout's opener: when nothing opens, the alert says so with the address.
    static QCoro::Task<> OpenOrTell(QString address, std::shared_ptr<IPageDialogService> dialogs,
                                    std::shared_ptr<II18n> i18n);

signals:
    void urlChanged();
    void remoteSettingChanged();
    void launchModeChanged();

private:
    void TellNotOpened(const QString& address) const;

    QString m_url;
    QString m_remoteSetting;
    BrowserLaunchMode m_launchMode = SystemPreferred;
};

} // namespace shell
