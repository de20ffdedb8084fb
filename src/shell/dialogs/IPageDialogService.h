#pragma once
// Alerts, action sheets and text prompts over the current page.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

// How a prompt's text field is typed.
enum class Keyboard { Default, Text, Numeric, Email, Url, Telephone, Chat };

class IPageDialogService {
public:
    virtual ~IPageDialogService() = default;
    virtual QCoro::Task<> DisplayAlertAsync(QString title, QString message, QString cancelButton) = 0;
    // True when the accept button was chosen.
    virtual QCoro::Task<bool> DisplayAlertAsync(QString title, QString message, QString acceptButton,
                                                QString cancelButton) = 0;
    // The text of the chosen button; the cancel text when dismissed.
    virtual QCoro::Task<QString> DisplayActionSheetAsync(QString title, QString cancelButton,
                                                         QString destroyButton, QStringList otherButtons) = 0;
    // None when cancelled.
    virtual QCoro::Task<std::optional<QString>> DisplayPromptAsync(QString title, QString message,
                                                                   QString accept = QStringLiteral("OK"),
                                                                   QString cancel = QStringLiteral("Cancel"),
                                                                   QString placeholder = {}, int maxLength = -1,
                                                                   Keyboard keyboard = Keyboard::Default,
                                                                   QString initialValue = {}) = 0;
};

} // namespace shell
