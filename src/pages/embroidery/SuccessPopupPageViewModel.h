#pragma once
// The success card: title, message and a name field, all from the navigation;
// the name is the machine's under "Machine" when it has one, else "Name".
#include "shell/viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>

namespace pages {

class SuccessPopupPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(QString Message READ Message WRITE SetMessage NOTIFY MessageChanged)
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
public:
    using ViewModelBase::ViewModelBase;

    QString ScreenName() const override { return QStringLiteral("success_popup"); }
    // Takes the texts; no screen is reported.
    void Initialize(const shell::NavigationParameters& parameters) override;

    QString Title() const { return m_title; }
    void SetTitle(const QString& value) { SetProperty(m_title, value, &SuccessPopupPageViewModel::TitleChanged); }
    QString Message() const { return m_message; }
    void SetMessage(const QString& value) { SetProperty(m_message, value, &SuccessPopupPageViewModel::MessageChanged); }
    QString Name() const { return m_name; }
    void SetName(const QString& value) { SetProperty(m_name, value, &SuccessPopupPageViewModel::NameChanged); }

signals:
    void TitleChanged();
    void MessageChanged();
    void NameChanged();

private:
    QString m_title;
    QString m_message;
    QString m_name;
};

} // namespace pages
