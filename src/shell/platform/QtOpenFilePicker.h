#pragma once
// The desktop open dialog (the XDG portal where the desktop offers one),
// starting in the Documents folder. Needs a QApplication.
#include "shell/platform/IOpenFilePicker.h"

namespace shell {

class QtOpenFilePicker final : public IOpenFilePicker {
public:
    std::optional<QString> PickOpenFile(const QString& fileTypeChoiceName,
                                        const QStringList& fileTypeChoices) override;
};

} // namespace shell
