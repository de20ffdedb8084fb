#pragma once
// A question with three answers, the third being the way out.
#include <QCoro/QCoroTask>
#include <QString>

namespace shell {

class IThreeButtonAlert {
public:
    virtual ~IThreeButtonAlert() = default;
    // The text of the pressed button; the cancel text when the sheet is dismissed.
    virtual QCoro::Task<QString> Display(QString title, QString first, QString second, QString cancel) = 0;
};

} // namespace shell
