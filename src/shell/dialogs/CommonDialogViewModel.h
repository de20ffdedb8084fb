#pragma once
// The yes/no question ("CommonDialogView"): "CommonDialogMessage" in,
// "CommonDialogResult" out (true for the left button, false for the right).
#include "shell/II18n.h"
#include "shell/dialogs/IDialogAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace shell {

class CommonDialogViewModel : public BindableBase, public IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
    Q_PROPERTY(QString Message READ Message NOTIFY MessageChanged)
    Q_PROPERTY(QString LeftButtonText READ LeftButtonText NOTIFY LeftButtonTextChanged)
    Q_PROPERTY(QString RightButtonText READ RightButtonText NOTIFY RightButtonTextChanged)
public:
    static constexpr const char* CommonDialogMessage = "CommonDialogMessage";
    static constexpr const char* CommonDialogResult = "CommonDialogResult";

    explicit CommonDialogViewModel(std::shared_ptr<II18n> i18n, QObject* parent = nullptr);

    QString Message() const { return m_message; }
    QString LeftButtonText() const { return m_leftButtonText; }
    QString RightButtonText() const { return m_rightButtonText; }

    Q_INVOKABLE void LeftButtonCommand() { Answer(true); }
    Q_INVOKABLE void RightButtonCommand() { Answer(false); }

    void OnDialogOpened(const NavigationParameters& parameters) override;

signals:
    void MessageChanged();
    void LeftButtonTextChanged();
    void RightButtonTextChanged();

private:
    void Answer(bool result);

    QString m_message;
    QString m_leftButtonText;
    QString m_rightButtonText;
};

} // namespace shell
