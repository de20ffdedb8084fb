#pragma once
// What page layouts without a view model read from their window's container
// (the QML singleton LayoutServices): switches of the remote configuration,
// pages of the web sites kept in the preferences, and the web views' rule of
// where a navigation may go. Each value is read when asked, so a layout that
// reads it once while it is built keeps it.
#include "shell/config/WebSites.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace shell {

class ServiceRegistry;

class LayoutServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasWebView READ HasWebView CONSTANT)
public:
    explicit LayoutServices(ServiceRegistry* registry, QObject* parent = nullptr)
        : QObject(parent), m_registry(registry) {}

    // The window services attach their container to their engine, and take it off again.
    static void Attach(QQmlEngine* engine, ServiceRegistry* registry);
    static void Detach(QQmlEngine* engine);
    // The container attached to the engine; null when none is.
    static ServiceRegistry* RegistryOf(QQmlEngine* engine);
    static LayoutServices* create(QQmlEngine* engine, QJSEngine*);

    // True when the remote-configuration value of `key` reads "true" in any letter case.
    Q_INVOKABLE bool remoteConfigEnabled(const QString& key) const;
    // `path` on the maker's web site ("ServiceWebsiteUrl") or the account web
    // site ("AccountWebsiteUrl"): the site's scheme, host and port only.
    Q_INVOKABLE QString servicePage(const QString& path) const;
    Q_INVOKABLE QString accountPage(const QString& path) const;
    // A web view on a page shown at `pageAddress` asks whether it may go to
    // `address`; another web address opens in the desktop's browser instead.
    Q_INVOKABLE bool followWebNavigation(const QString& address, const QString& pageAddress) const;

    static bool HasWebView();
    // The scheme, host and port of `site` followed by `path`; empty for an address that is no web address.
    static QString SitePage(const QString& site, const QString& path);

private:
    WebSites Sites() const;

    ServiceRegistry* m_registry = nullptr;
};

} // namespace shell
