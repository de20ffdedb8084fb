// Where the file dialogs start and what they offer, over real preferences on
// disk and real folders: each kind of file keeps the folder of its last pick
// across a restart, starts in Pictures or Documents the first time (home where
// those do not exist), and offers its types before every file.
#include "shell/platform/FileDialogFolders.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using shell::FileDialogFolders;

const QStringList kPictures{".svg", ".png", ".jpg", ".jpeg", ".kyx"};
const QStringList kProjects{".kyx"};

QString FirstTime(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location);
    return QDir(folder).exists() ? folder : QDir::homePath();
}

TEST(FileDialogFolders, EachKindStartsInItsFolderOffersItsTypesAndKeepsItsLastFolder) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    QDir().mkpath(dir.filePath("designs/kites"));
    QDir().mkpath(dir.filePath("photos"));
    {
        FileDialogFolders folders(std::make_shared<shell::SettingsPreferences>(settings));
        struct Case {
            QString name;
            QStringList choices;
            QString folder;
            QStringList filters;
        };
        const Case firstTime[] = {
            {"Pictures and designs", kPictures, FirstTime(QStandardPaths::PicturesLocation),
             {"Pictures and designs (*.svg *.png *.jpg *.jpeg *.kyx)", "All Files (*)"}},
            {"KYX File", kProjects, FirstTime(QStandardPaths::DocumentsLocation), {"KYX File (*.kyx)", "All Files (*)"}},
            {"", {}, FirstTime(QStandardPaths::DocumentsLocation), {"All Files (*)"}},
        };
        for (const Case& c : firstTime) {
            SCOPED_TRACE(c.name.toStdString());
            const shell::FileDialogSetup setup = folders.For(c.name, c.choices);
            EXPECT_EQ(setup.folder, c.folder);
            EXPECT_EQ(setup.nameFilters, c.filters);
        }
        folders.Remember(kPictures, dir.filePath("photos/rose.png"));
        folders.Remember(kProjects, dir.filePath("designs/kites/kite.kyx"));
    }
    // After a restart each kind starts where its last pick was, the other kinds where they did.
    FileDialogFolders folders(std::make_shared<shell::SettingsPreferences>(settings));
    EXPECT_EQ(folders.For("Pictures and designs", kPictures).folder, dir.filePath("photos"));
    EXPECT_EQ(folders.For("KYX File", kProjects).folder, dir.filePath("designs/kites"));
    EXPECT_EQ(folders.For("", {}).folder, FirstTime(QStandardPaths::DocumentsLocation));
    // A kept folder that has gone: where the first pick started.
    QDir(dir.filePath("designs/kites")).removeRecursively();
    EXPECT_EQ(folders.For("KYX File", kProjects).folder, FirstTime(QStandardPaths::DocumentsLocation));
}

// A save dialog offered a full path (the project's own file, as the first Save
// of a file opened from the command line offers it) starts in that file's
// folder with its name; a plain name, or a path whose folder has gone, starts
// where the kind's last pick was.
TEST(FileDialogFolders, ASaveDialogStartsInTheFolderOfTheFileItIsOffered) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("designs/kites"));
    QDir().mkpath(dir.filePath("elsewhere"));
    FileDialogFolders folders(std::make_shared<shell::SettingsPreferences>(dir.filePath("settings.ini")));
    folders.Remember(kProjects, dir.filePath("elsewhere/last.kyx"));
    const struct {
        const char* name;
        QString suggested;
        QString folder;
        QString fileName;
    } cases[] = {
        {"the file's own folder", dir.filePath("designs/kites/big-seed.kyx"), dir.filePath("designs/kites"),
         "big-seed.kyx"},
        {"a name alone", "big-seed", dir.filePath("elsewhere"), "big-seed"},
        {"a folder that has gone", dir.filePath("gone/big-seed.kyx"), dir.filePath("elsewhere"), "big-seed.kyx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const shell::FileDialogSetup setup = folders.ForSaving(c.suggested, "KYX File", kProjects);
        EXPECT_EQ(setup.folder, c.folder);
        EXPECT_EQ(setup.fileName, c.fileName);
        EXPECT_EQ(setup.nameFilters, QStringList({"KYX File (*.kyx)", "All Files (*)"}));
    }
}

} // namespace
