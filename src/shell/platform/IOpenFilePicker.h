#pragma once
// The open-file dialog: a readable file the user picked, or none when cancelled.
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

class IOpenFilePicker {
public:
    virtual ~IOpenFilePicker() = default;
    // One file-type choice (a label and its extensions such as ".kyx"); no
    // extensions lets every file be picked.
    virtual std::optional<QString> PickOpenFile(const QString& fileTypeChoiceName,
                                                const QStringList& fileTypeChoices) = 0;
};

} // namespace shell
