#include "shell/platform/FileDialogFolders.h"

#include "shell/platform/FileDialogFilter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {
namespace {

const QString kFolderKey = QStringLiteral("FileDialogFolder.");

QString Extension(QString choice) {
    choice = choice.toLower();
    return choice.startsWith(u'.') ? choice : u'.' + choice;
}

QString FirstFolder(const QString& kind) {
    const QString standard = QStandardPaths::writableLocation(
        kind == QLatin1String("Pictures") ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
    return !standard.isEmpty() && QFileInfo(standard).isDir() ? standard : QDir::homePath();
}

} // namespace

FileDialogFolders::FileDialogFolders(std::shared_ptr<core::IPreferences> preferences)
    : m_preferences(std::move(preferences)) {}

QString FileDialogFolders::Kind(const QStringList& choices) {
    static const QStringList pictures{QStringLiteral(".svg"), QStringLiteral(".png"), QStringLiteral(".jpg"),
                                      QStringLiteral(".jpeg")};
    if (choices.isEmpty())
        return QStringLiteral("Files");
    const QString first = Extension(choices.front());
    if (pictures.contains(first))
        return QStringLiteral("Pictures");
    return first == QLatin1String(".kyx") ? QStringLiteral("Projects") : QStringLiteral("Files");
}

FileDialogSetup FileDialogFolders::For(const QString& choiceName, const QStringList& choices) const {
    const QString kind = Kind(choices);
    FileDialogSetup setup;
    const QString kept = m_preferences ? m_preferences->Get(kFolderKey + kind, QString()) : QString();
    // A kept folder that has gone since starts where a first pick would.
    setup.folder = !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : FirstFolder(kind);
    if (!choices.isEmpty())
        setup.nameFilters << FileDialogFilter(choiceName, choices);
    setup.nameFilters << QStringLiteral("All Files (*)");
    return setup;
}

FileDialogSetup FileDialogFolders::ForSaving(const QString& suggestedFile, const QString& choiceName,
                                             const QStringList& choices) const {
    FileDialogSetup setup = For(choiceName, choices);
    const QFileInfo suggested(suggestedFile);
    setup.fileName = suggested.fileName();
    if (!suggestedFile.isEmpty() && suggested.isAbsolute() && suggested.absoluteDir().exists())
        setup.folder = suggested.absolutePath();
    return setup;
}

void FileDialogFolders::Remember(const QStringList& choices, const QString& pickedFile) {
    if (!m_preferences || pickedFile.isEmpty())
        return;
    m_preferences->Set(kFolderKey + Kind(choices), QFileInfo(pickedFile).absolutePath());
}

FileDialogSetup FileDialogFolders::Prepare(QFileDialog& dialog, Purpose purpose, const QString& choiceName,
                                           const QStringList& choices, const QString& suggestedFile) const {
    const bool open = purpose == Purpose::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    FileDialogSetup setup = open ? For(choiceName, choices) : ForSaving(suggestedFile, choiceName, choices);
    dialog.setDirectory(setup.folder);
    return setup;
}

std::optional<QString> FileDialogFolders::Run(QFileDialog& dialog, const QStringList& choices) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    Remember(choices, dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

} // namespace shell
