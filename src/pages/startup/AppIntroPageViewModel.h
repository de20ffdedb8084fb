#pragma once
// The app intro's view model: three intro items for the current theme, the
// logo that suits it, and whether the page was opened to be closed again
// (ShowNavigation) rather than to sign in.
#include "shell/viewmodels/ViewModelBase.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace shell {
class II18n;
}

namespace pages {

struct AppIntroPageIntroItem {
    Q_GADGET
    Q_PROPERTY(QString Animation MEMBER Animation)
    Q_PROPERTY(QString Description MEMBER Description)
public:
    QString Animation;
    QString Description;
};

class AppIntroPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    // Read once by the page when it is built: none of them follows a theme switch.
    Q_PROPERTY(QVariantList Intro READ IntroForView CONSTANT)
    Q_PROPERTY(QString LspLogoSvgForTheme READ LspLogoSvgForTheme CONSTANT)
    Q_PROPERTY(QString Theme READ Theme CONSTANT)
    Q_PROPERTY(bool ShowNavigation READ ShowNavigation WRITE SetShowNavigation NOTIFY ShowNavigationChanged)
public:
    // isDark: whether the application's requested theme is dark at the moment of asking.
    AppIntroPageViewModel(std::shared_ptr<shell::IAnalytics> analytics, std::shared_ptr<shell::II18n> i18n,
                          std::function<bool()> isDark);

    QString ScreenName() const override { return QStringLiteral("app_intro"); }
    void Initialize(const shell::NavigationParameters& parameters) override;

    // New items on every read, in the theme and language of that moment.
    QList<AppIntroPageIntroItem> Intro() const;
    QString LspLogoSvgForTheme() const;
    QString Theme() const;
    bool ShowNavigation() const { return m_showNavigation; }
    void SetShowNavigation(bool value) { SetProperty(m_showNavigation, value, &AppIntroPageViewModel::ShowNavigationChanged); }

    // The carousel's new current item.
    Q_INVOKABLE void CurrentItemChanged(const QVariant& item);
    void OnCurrentItemChanged(const std::optional<AppIntroPageIntroItem>& item);

signals:
    void ShowNavigationChanged();

private:
    QVariantList IntroForView() const;

    std::shared_ptr<shell::II18n> m_i18n;
    std::function<bool()> m_isDark;
    bool m_showNavigation = false;
    bool m_didComplete = false;
};

} // namespace pages
