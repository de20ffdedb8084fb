#pragma once
// View-model base with help mode: while on, a tap on a control shows the help
// topic of that control instead of acting.
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QVariant>

namespace shell {

class ClickHandler;
class INavigationService;

class BindableBaseEx : public BindableBase {
    Q_OBJECT
    Q_PROPERTY(bool IsInHelpMode READ IsInHelpMode WRITE SetIsInHelpMode NOTIFY IsInHelpModeChanged)
    Q_PROPERTY(QColor HelpButtonBackgroundColor READ HelpButtonBackgroundColor NOTIFY HelpButtonBackgroundColorChanged)
    Q_PROPERTY(QColor HelpButtonIconColor READ HelpButtonIconColor NOTIFY HelpButtonIconColorChanged)
    Q_PROPERTY(bool canHelpCommand READ IsInHelpMode NOTIFY IsInHelpModeChanged)
    // HelpCommand as an object, for the help overlay's helpCommand.
    Q_PROPERTY(shell::Command* HelpCommandObject READ HelpCommandObject CONSTANT)
public:
    static constexpr const char* ToggleHelpModeTopic = "not_a_helpid_toggle_help_mode";
    static constexpr const char* HelpButtonDialogIdUrlKey = "HelpButtonDialogIdUrlKey";

    BindableBaseEx(INavigationService& navigation, ClickHandler& clickHandler, QObject* parent = nullptr);
    ~BindableBaseEx() override;

    bool IsInHelpMode() const { return m_isInHelpMode; }
    void SetIsInHelpMode(bool value);
    QColor HelpButtonBackgroundColor() const;
    QColor HelpButtonIconColor() const;

    Q_INVOKABLE void ToggleHelpMode() { OnToggleHelpMode(); }
    void OnToggleHelpMode() { SetIsInHelpMode(!m_isInHelpMode); }
    // Runs OnHelp when help mode is on; the help overlay asks canHelpCommand first.
    Q_INVOKABLE void HelpCommand(const QVariant& topic);
    Command* HelpCommandObject() const { return m_helpCommandObject; }
    virtual QCoro::Task<> OnHelp(QVariant helpViewID);

signals:
    void IsInHelpModeChanged();
    void HelpButtonBackgroundColorChanged();
    void HelpButtonIconColorChanged();

protected:
    INavigationService& Navigation() const { return m_navigation; }

private:
    void RaiseHelpButtonColours();

    INavigationService& m_navigation;
    ClickHandler& m_clickHandler;
    bool m_isInHelpMode = false;
    Command* m_helpCommandObject;
    int m_themeObserver = 0;
};

} // namespace shell
