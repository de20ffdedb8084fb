#pragma once
// The error popup page ("ErrorPopupPage"): shows "Title" and "Message".
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QtQml/qqmlregistration.h>

namespace shell {

class ErrorPopupPageViewModel : public BindableBase, public IInitialize {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString Title READ Title NOTIFY TitleChanged)
    Q_PROPERTY(QString Message READ Message NOTIFY MessageChanged)
public:
    using BindableBase::BindableBase;

    QString Title() const { return m_title; }
    QString Message() const { return m_message; }
    void Initialize(const NavigationParameters& parameters) override;

signals:
    void TitleChanged();
    void MessageChanged();

private:
    QString m_title;
    QString m_message;
};

} // namespace shell
