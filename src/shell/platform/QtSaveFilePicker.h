#pragma once
// The desktop save dialog (the XDG portal where the desktop offers one),
// starting in the Documents folder. Needs a QApplication.
#include "shell/platform/ISaveFilePicker.h"

namespace shell {

class QtSaveFilePicker final : public ISaveFilePicker {
public:
    std::optional<QString> PickSaveFile(const QString& suggestedFileName, const QString& fileTypeChoiceName,
                                        const QStringList& fileTypeChoices) override;
};

} // namespace shell
