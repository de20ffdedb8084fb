#pragma once
// A stand-in view model for the close questions ("CloseDocumentModal",
// "CraftProjectCloseModal"): its buttons close the dialog with
// "CloseDocument" set to the answer they stand for.
#include "shell/SelectedActionForCloseProject.h"
#include "shell/dialogs/IDialogAware.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace testpages {

class CloseQuestionStandIn : public QObject, public shell::IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tests")
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    explicit CloseQuestionStandIn(QString title) : m_title(std::move(title)) {}

    QString title() const { return m_title; }
    void OnDialogOpened(const shell::NavigationParameters&) override {}

    Q_INVOKABLE void answer(int action) {
        RequestClose({{QStringLiteral("CloseDocument"),
                       QVariant::fromValue(shell::SelectedActionForCloseProject(action))}});
    }

private:
    QString m_title;
};

} // namespace testpages
