#pragma once
// The desktop save dialog (the XDG portal where the desktop offers one),
// starting in the folder last used for the kind of file (FileDialogFolders)
// and offering the type it saves. A file the save would refuse (write-protected)
// is not taken: a message says so and the dialog asks again. Needs a QApplication.
#include "shell/platform/FileDialogFolders.h"
#include "shell/platform/ISaveFilePicker.h"

namespace shell {

class QtSaveFilePicker final : public ISaveFilePicker {
public:
    explicit QtSaveFilePicker(std::shared_ptr<core::IPreferences> preferences = nullptr) : m_folders(std::move(preferences)) {}

    std::optional<QString> PickSaveFile(const QString& suggestedFileName, const QString& fileTypeChoiceName,
                                        const QStringList& fileTypeChoices) override;

private:
    FileDialogFolders m_folders;
};

} // namespace shell
