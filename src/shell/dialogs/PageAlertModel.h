#pragma once
// What one alert, action sheet or prompt shows; the view answers through it.
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace shell {

class PageAlertModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page dialog service")
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString acceptText MEMBER acceptText CONSTANT)
    Q_PROPERTY(QString cancelText MEMBER cancelText CONSTANT)
    Q_PROPERTY(QString destroyText MEMBER destroyText CONSTANT)
    Q_PROPERTY(QStringList buttons MEMBER buttons CONSTANT)
    Q_PROPERTY(bool isPrompt MEMBER isPrompt CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(int maxLength MEMBER maxLength CONSTANT)
    Q_PROPERTY(int inputHints MEMBER inputHints CONSTANT)
    Q_PROPERTY(QString initialValue MEMBER initialValue CONSTANT)
public:
    enum Choice { Cancel = 0, Accept = 1, Destroy = 2, Button = 3 };
    Q_ENUM(Choice)

    using QObject::QObject;

    QString title, message, acceptText, cancelText, destroyText, placeholder, initialValue;
    QStringList buttons;
    bool isPrompt = false;
    int maxLength = 32767;
    int inputHints = 0;

    Q_INVOKABLE void answer(int choice, const QString& text) { emit answered(choice, text); }

signals:
    void answered(int choice, const QString& text);
};

} // namespace shell
