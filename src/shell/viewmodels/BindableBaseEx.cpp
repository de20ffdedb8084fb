#include "shell/viewmodels/BindableBaseEx.h"

#include "shell/navigation/INavigationService.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>

namespace shell {

BindableBaseEx::BindableBaseEx(INavigationService& navigation, ClickHandler& clickHandler, QObject* parent)
    : BindableBase(parent), m_navigation(navigation), m_clickHandler(clickHandler),
      m_helpCommandObject(new Command([this](const QVariant& topic) { HelpCommand(topic); },
                                      [this](const QVariant&) { return m_isInHelpMode; }, this)) {
    connect(this, &BindableBaseEx::IsInHelpModeChanged, m_helpCommandObject, &Command::RaiseCanExecuteChanged);
    // The help button's colours are read from the theme: a switch re-reads them.
    const QPointer<BindableBaseEx> self(this);
    m_themeObserver = AppColors::add_AppColorsIsUpdated([self](int) {
        if (BindableBaseEx* alive = self.data())
            QMetaObject::invokeMethod(alive, [self] {
                if (self)
                    self->RaiseHelpButtonColours();
            });
    });
}

BindableBaseEx::~BindableBaseEx() { AppColors::remove_AppColorsIsUpdated(m_themeObserver); }

void BindableBaseEx::RaiseHelpButtonColours() {
    RaisePropertyChanged("HelpButtonBackgroundColor");
    RaisePropertyChanged("HelpButtonIconColor");
}

void BindableBaseEx::SetIsInHelpMode(bool value) {
    SetProperty(m_isInHelpMode, value, &BindableBaseEx::IsInHelpModeChanged);
    // Raised also when the mode did not change: the colours are re-read.
    RaiseHelpButtonColours();
}

QColor BindableBaseEx::HelpButtonBackgroundColor() const {
    return AppColors::GetColor(m_isInHelpMode ? QStringLiteral("EmbroideryMenuButtonIconColor")
                                              : QStringLiteral("PanelBackground"));
}

QColor BindableBaseEx::HelpButtonIconColor() const {
    return AppColors::GetColor(m_isInHelpMode ? QStringLiteral("EmbroideryMenuButtonActiveIconColor")
                                              : QStringLiteral("PrimaryTextColor"));
}

void BindableBaseEx::HelpCommand(const QVariant& topic) {
    if (!m_isInHelpMode)
        return;
    FireAndForgetSafeAsync(OnHelp(topic));
}

QCoro::Task<> BindableBaseEx::OnHelp(QVariant helpViewID) {
    if (m_clickHandler.IsDoubleClick())
        co_return;
    // Topics travel as their names; anything else is not a topic.
    if (helpViewID.typeId() != QMetaType::QString)
        co_return;
    const QString topic = helpViewID.toString();
    if (topic == QLatin1String(ToggleHelpModeTopic)) {
        OnToggleHelpMode();
    } else {
        NavigationParameters parameters{{QString::fromLatin1(HelpButtonDialogIdUrlKey), topic}};
        // The page (and this view model) may be gone when the dialog closes.
        const QPointer<BindableBaseEx> self(this);
        const NavigationResult result = co_await m_navigation.NavigateAsync(QStringLiteral("HelpButtonDialog"),
                                                                             parameters, std::nullopt, true);
        Q_UNUSED(result);
        if (!self)
            co_return;
    }
    SetIsInHelpMode(false);
}

} // namespace shell
