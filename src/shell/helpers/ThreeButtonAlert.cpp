#include "shell/helpers/ThreeButtonAlert.h"

namespace shell {

QCoro::Task<QString> ThreeButtonAlert::Display(QString title, QString first, QString second, QString cancel) {
    // No cancel or destroy button of the sheet's own: the cancel text is the third choice.
    QCoro::Task<QString> sheet = m_dialogs->DisplayActionSheetAsync(title, {}, {}, {first, second, cancel});
    const QString pressed = co_await sheet;
    co_return pressed.isNull() ? cancel : pressed;
}

} // namespace shell
