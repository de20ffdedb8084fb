#pragma once
// The question before the open project is left: save it, save it under a new
// name, discard the autosaved copy, or stay. Serves "CloseDocumentModal" and
// "CraftProjectCloseModal"; each command closes the dialog with its answer
// under "CloseDocument".
#include "shell/SelectedActionForCloseProject.h"
#include "shell/dialogs/IDialogAware.h"
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QtQml/qqmlregistration.h>

namespace editor {

class CloseDocumentModalViewModel : public shell::BindableBase, public shell::IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
    Q_PROPERTY(shell::Command* BtnCancel READ BtnCancel CONSTANT)
    Q_PROPERTY(shell::Command* BtnSave READ BtnSave CONSTANT)
    Q_PROPERTY(shell::Command* BtnCloseWithoutSaving READ BtnCloseWithoutSaving CONSTANT)
    Q_PROPERTY(shell::Command* BtnSaveWithNewName READ BtnSaveWithNewName CONSTANT)
    Q_PROPERTY(shell::Command* BtnOk READ BtnOk CONSTANT)
public:
    using Action = shell::SelectedActionForCloseProject;
    static constexpr const char* CloseDocument = "CloseDocument";

    explicit CloseDocumentModalViewModel(QObject* parent = nullptr);

    shell::Command* BtnCancel() const { return m_cancel; }
    shell::Command* BtnSave() const { return m_save; }
    shell::Command* BtnCloseWithoutSaving() const { return m_closeWithoutSaving; }
    shell::Command* BtnSaveWithNewName() const { return m_saveWithNewName; }
    shell::Command* BtnOk() const { return m_ok; }

    void OnCancel(const QVariant& ignored = {});
    void OnSave() { Answer(Action::Save); }
    void OnCloseWithoutSaving() { Answer(Action::CloseWithoutSaving); }
    void OnSaveWithNewName() { Answer(Action::SaveWithNewName); }
    void OnOkAction() { Answer(Action::Close); }

    bool CanCloseDialog() override { return true; }
    void OnDialogOpened(const shell::NavigationParameters&) override {}
    void OnDialogClosed() override {}

    // The answer in a dialog's result; None when absent or not an answer.
    static Action AnswerOf(const shell::NavigationParameters& result);

private:
    void Answer(Action action);

    shell::Command* m_cancel;
    shell::Command* m_save;
    shell::Command* m_closeWithoutSaving;
    shell::Command* m_saveWithNewName;
    shell::Command* m_ok;
};

} // namespace editor
