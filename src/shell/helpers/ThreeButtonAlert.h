#pragma once
// The three-choice question as an action sheet of three ordinary buttons.
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/IThreeButtonAlert.h"

#include <memory>

namespace shell {

class ThreeButtonAlert final : public IThreeButtonAlert {
public:
    explicit ThreeButtonAlert(std::shared_ptr<IPageDialogService> dialogs) : m_dialogs(std::move(dialogs)) {}
    QCoro::Task<QString> Display(QString title, QString first, QString second, QString cancel) override;

private:
    std::shared_ptr<IPageDialogService> m_dialogs;
};

} // namespace shell
