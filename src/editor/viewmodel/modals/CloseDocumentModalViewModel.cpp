#include "editor/viewmodel/modals/CloseDocumentModalViewModel.h"

namespace editor {

CloseDocumentModalViewModel::CloseDocumentModalViewModel(QObject* parent)
    : shell::BindableBase(parent),
      m_cancel(new shell::Command([this](const QVariant& ignored) { OnCancel(ignored); }, {}, this)),
      m_save(new shell::Command([this](const QVariant&) { OnSave(); }, {}, this)),
      m_closeWithoutSaving(new shell::Command([this](const QVariant&) { OnCloseWithoutSaving(); }, {}, this)),
      m_saveWithNewName(new shell::Command([this](const QVariant&) { OnSaveWithNewName(); }, {}, this)),
      m_ok(new shell::Command([this](const QVariant&) { OnOkAction(); }, {}, this)) {}

void CloseDocumentModalViewModel::OnCancel(const QVariant&) { Answer(Action::None); }

void CloseDocumentModalViewModel::Answer(Action action) {
    if (RequestClose)
        RequestClose({{QLatin1String(CloseDocument), QVariant::fromValue(action)}});
}

CloseDocumentModalViewModel::Action CloseDocumentModalViewModel::AnswerOf(const shell::NavigationParameters& result) {
    const QVariant value = result.Value(QLatin1String(CloseDocument));
    if (value.metaType() == QMetaType::fromType<Action>())
        return value.value<Action>();
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber && number >= int(Action::None) && number <= int(Action::Close))
        return Action(number);
    return Action::None;
}

} // namespace editor
