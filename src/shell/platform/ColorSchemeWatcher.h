#pragma once
// The theme the desktop asks for, from the XDG desktop portal's settings
// ("org.freedesktop.appearance" "color-scheme": 1 dark, 2 light, 0 no
// preference). Without a portal the theme stays unspecified (light) until
// one comes up.
#include "shell/theme/AppTheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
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
    void OnSettingChanged(const QDBusMessage& message);

private:
    void Set(AppTheme theme);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_portalWatch;
    AppTheme m_theme = AppTheme::Unspecified;
};

} // namespace shell
