#pragma once
// Where a file dialog starts and what it offers. Each kind of file keeps the
// folder of the file last picked for it (the user's Pictures for pictures,
// Documents for projects and other files, the first time, or home where those
// do not exist); the dialog offers the kind's types first and every file last.
#include "core/IPreferences.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFileDialog;

namespace shell {

struct FileDialogSetup {
    QString folder;
    QStringList nameFilters;
    QString fileName; // the name a save dialog offers
};

class FileDialogFolders {
public:
    explicit FileDialogFolders(std::shared_ptr<core::IPreferences> preferences);

    // The setup for one file-type choice (a label and its extensions).
    FileDialogSetup For(const QString& choiceName, const QStringList& choices) const;
    // A save dialog's: a suggested full path starts in its folder, where that
    // exists (the file's own), and offers its name; a plain name starts in the
    // kind's folder.
    FileDialogSetup ForSaving(const QString& suggestedFile, const QString& choiceName,
                              const QStringList& choices) const;
    // Keeps the folder of a picked file for its kind.
    void Remember(const QStringList& choices, const QString& pickedFile);
    // Makes the dialog one that opens an existing file or saves one, starting in
    // the kind's folder; the setup, for its filters.
    enum class Purpose { Open, Save };
    FileDialogSetup Prepare(QFileDialog& dialog, Purpose purpose, const QString& choiceName,
                            const QStringList& choices, const QString& suggestedFile = QString()) const;
    // Shows the dialog; the file picked, whose folder its kind then keeps.
    std::optional<QString> Run(QFileDialog& dialog, const QStringList& choices);

    // By the first type: "Pictures" for a picture, "Projects" for a project, else "Files".
    static QString Kind(const QStringList& choices);

private:
    std::shared_ptr<core::IPreferences> m_preferences;
};

} // namespace shell
