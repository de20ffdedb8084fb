#include "pages/startup/AppIntroPageViewModel.h"

#include "shell/II18n.h"

namespace pages {

AppIntroPageViewModel::AppIntroPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                             std::shared_ptr<shell::II18n> i18n, std::function<bool()> isDark)
    : ViewModelBase(std::move(analytics)), m_i18n(std::move(i18n)), m_isDark(std::move(isDark)) {}

void AppIntroPageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBase::Initialize(parameters);
    Analytics().TrackEvent(QStringLiteral("tutorial_begin"), {});
    SetShowNavigation(parameters.GetValue<bool>(QStringLiteral("ShowNavigation"), false));
}

QString AppIntroPageViewModel::Theme() const {
    return m_isDark && m_isDark() ? QStringLiteral("_dark") : QString();
}

QString AppIntroPageViewModel::LspLogoSvgForTheme() const {
    return m_isDark && m_isDark() ? QStringLiteral("lspLogoLight.svg") : QStringLiteral("lspLogoDark.svg");
}

QList<AppIntroPageIntroItem> AppIntroPageViewModel::Intro() const {
    const QString suffix = Theme();
    QList<AppIntroPageIntroItem> items;
    for (int i = 1; i <= 3; ++i) {
        AppIntroPageIntroItem item;
        item.Animation = QStringLiteral("resource://Resources.Animations.intro_%1%2.json?assembly=Stitchwork").arg(i).arg(suffix);
        item.Description = m_i18n->GetString(QStringLiteral("app_intro_description_%1").arg(i));
        items << item;
    }
    return items;
}

QVariantList AppIntroPageViewModel::IntroForView() const {
    QVariantList items;
    for (const AppIntroPageIntroItem& item : Intro())
        items << QVariant::fromValue(item);
    return items;
}

void AppIntroPageViewModel::CurrentItemChanged(const QVariant& item) {
    if (item.canConvert<AppIntroPageIntroItem>())
        OnCurrentItemChanged(item.value<AppIntroPageIntroItem>());
    else
        OnCurrentItemChanged(std::nullopt);
}

void AppIntroPageViewModel::OnCurrentItemChanged(const std::optional<AppIntroPageIntroItem>& item) {
    if (m_didComplete || !item)
        return;
    // Matched by address: every read of Intro makes new items.
    if (item->Animation != Intro().constLast().Animation)
        return;
    m_didComplete = true;
    Analytics().TrackEvent(QStringLiteral("tutorial_complete"), {});
}

} // namespace pages
