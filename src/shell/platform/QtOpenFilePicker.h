#pragma once
// The desktop open dialog (the XDG portal where the desktop offers one),
// starting in the folder last used for the kind of file and offering its
// types (FileDialogFolders). Needs a QApplication.
#include "shell/platform/FileDialogFolders.h"
#include "shell/platform/IOpenFilePicker.h"

namespace shell {

class QtOpenFilePicker final : public IOpenFilePicker {
public:
    explicit QtOpenFilePicker(std::shared_ptr<core::IPreferences> preferences = nullptr) : m_folders(std::move(preferences)) {}

    std::optional<QString> PickOpenFile(const QString& fileTypeChoiceName,
                                        const QStringList& fileTypeChoices) override;

private:
    FileDialogFolders m_folders;
};

} // namespace shell
