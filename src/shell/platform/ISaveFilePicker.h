#pragma once
// The save-file dialog: a path the user picked, or none when cancelled.
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

class ISaveFilePicker {
public:
    virtual ~ISaveFilePicker() = default;
    // One file-type choice (a label and its extensions such as ".kyx"). The
    // suggestion is a name, or a full path whose folder the dialog starts in.
    virtual std::optional<QString> PickSaveFile(const QString& suggestedFileName, const QString& fileTypeChoiceName,
                                                const QStringList& fileTypeChoices) = 0;
};

} // namespace shell
