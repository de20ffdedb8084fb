#pragma once
// The theme the desktop asks for, from the XDG desktop portal's settings
// ("org.freedesktop.appearance" "color-scheme": 1 dark, 2 light, 0 no
// preference). Without a portal the theme stays unspecified (light).
#include "shell/theme/AppTheme.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

namespace shell {

class ColorSchemeWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Service = "org.freedesktop.portal.Desktop";
    static constexpr const char* Path = "/org/freedesktop/portal/desktop";
    static constexpr const char* Interface = "org.freedesktop.portal.Settings";

    explicit ColorSchemeWatcher(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    AppTheme RequestedTheme() const { return m_theme; }
    // Asks the portal once; requestedThemeChanged follows when the answer differs.
    void Refresh();
    // Blocks for the portal's answer at most timeoutMs (start-up only).
    AppTheme ReadNow(int timeoutMs = 500);

    static AppTheme FromColorScheme(uint value);

signals:
    void requestedThemeChanged(shell::AppTheme theme);

private slots:
    void OnSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);

private:
    void Set(AppTheme theme);

    QDBusConnection m_bus;
    AppTheme m_theme = AppTheme::Unspecified;
};

} // namespace shell
