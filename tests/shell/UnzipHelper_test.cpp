// Embedded zip archives extracted only where they hold newer files.
#include "shell/files/UnzipHelper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace shell::UnzipHelper;

QString Zip(const char* name) { return QStringLiteral(":/test-zips/") + QLatin1String(name); }

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QDateTime Modified(const QString& path) { return QFileInfo(path).lastModified().toUTC(); }

QStringList Tree(const QString& folder) {
    QStringList files;
    QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!info.isDir()) {
            files << info.fileName();
            continue;
        }
        for (const QString& inner : Tree(info.filePath()))
            files << info.fileName() + "/" + inner;
    }
    return files;
}

class UnzipTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Folder(const char* name = "packages") { return dir.filePath(name); }
};

TEST_F(UnzipTest, OneEntryIsWrittenNewThenFoundCurrentThenUpdated) {
    const auto [path, first] = UnzipFileUpdatingIfNewer(Zip("one.zip"), Folder("a/b"), "notes.txt");
    EXPECT_EQ(path, Folder("a/b") + "/notes.txt");
    EXPECT_EQ(first, UnzipResult::unzippedNew);
    EXPECT_EQ(Read(path), "first edition\n");
    const QDateTime stamped = Modified(path);
    EXPECT_EQ(stamped.date(), QDate(2021, 3, 4)) << "the file takes the entry's time";

    EXPECT_EQ(UnzipFileUpdatingIfNewer(Zip("one.zip"), Folder("a/b"), "notes.txt").second, UnzipResult::noUnzipNeeded);
    EXPECT_EQ(Modified(path), stamped);

    EXPECT_EQ(UnzipFileUpdatingIfNewer(Zip("one-newer.zip"), Folder("a/b"), "notes.txt").second,
              UnzipResult::unzippedUpdated);
    EXPECT_EQ(Read(path), "second edition\n");
    EXPECT_EQ(UnzipFileUpdatingIfNewer(Zip("one.zip"), Folder("a/b"), "notes.txt").second, UnzipResult::noUnzipNeeded)
        << "an older archive never replaces a newer file";
    EXPECT_EQ(Read(path), "second edition\n");
}

TEST_F(UnzipTest, OneEntryFailuresAreRaisedAndLeaveNothingBehind) {
    struct Case {
        const char* zip;
        const char* fileName;
        const char* message; // nullptr: any message
    } cases[] = {
        {"two.zip", "notes.txt", "Zip file should contain only 1 entry."},
        {"tree.zip", "notes.txt", "Zip file should contain only 1 entry."},
        {"missing.zip", "notes.txt", nullptr},
        {"not-a-zip.zip", "notes.txt", nullptr},
        {"one.zip", "../outside.txt", nullptr},
    };
    for (const Case& c : cases) {
        try {
            UnzipFileUpdatingIfNewer(Zip(c.zip), Folder(), c.fileName);
            ADD_FAILURE() << c.zip << " raised nothing";
        } catch (const UnzipException& e) {
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
    // A file larger than allowed is not left half-written.
    UnzipLimits small;
    small.maxEntryBytes = 1000;
    EXPECT_THROW(UnzipFileUpdatingIfNewer(Zip("large.zip"), Folder(), "zeros.bin", small), UnzipException);
    EXPECT_TRUE(Tree(Folder()).isEmpty()) << Tree(Folder()).join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("outside.txt")));
}

TEST_F(UnzipTest, ManyEntriesAreExtractedOnlyWhereNewer) {
    EXPECT_EQ(UnzipFilesUpdatingIfNewer(Zip("tree.zip"), Folder()), UnzipFilesResult::ok_something_unzipped);
    EXPECT_EQ(Tree(Folder()), (QStringList{"fonts/Sans.txt", "fonts/serif/Serif.txt", "readme.txt"}));
    EXPECT_EQ(Read(Folder() + "/fonts/serif/Serif.txt"), "serif");
    EXPECT_EQ(Modified(Folder() + "/readme.txt").date(), QDate(2021, 3, 4));

    // All current: nothing is written, not even over a file changed since.
    Write(Folder() + "/readme.txt", "edited");
    QFile readme(Folder() + "/readme.txt");
    ASSERT_TRUE(readme.open(QIODevice::ReadWrite));
    ASSERT_TRUE(readme.setFileTime(Modified(Folder() + "/fonts/Sans.txt"), QFileDevice::FileModificationTime));
    readme.close();
    EXPECT_EQ(UnzipFilesUpdatingIfNewer(Zip("tree.zip"), Folder()), UnzipFilesResult::ok_no_unzip_needed);
    EXPECT_EQ(Read(Folder() + "/readme.txt"), "edited");

    // A newer archive replaces only its newer entries.
    EXPECT_EQ(UnzipFilesUpdatingIfNewer(Zip("tree-newer.zip"), Folder()), UnzipFilesResult::ok_something_unzipped);
    EXPECT_EQ(Read(Folder() + "/fonts/Sans.txt"), "sans 2");
    EXPECT_EQ(Read(Folder() + "/readme.txt"), "edited");
}

TEST_F(UnzipTest, ArchivesThatEscapeTheFolderOrAreDamagedGiveErrorAndWriteNothing) {
    UnzipLimits small;
    small.maxEntryBytes = 1000;
    UnzipLimits few;
    few.maxEntries = 3;
    struct Case {
        const char* zip;
        UnzipLimits limits;
    } cases[] = {{"escape.zip", {}}, {"deep-escape.zip", {}}, {"not-a-zip.zip", {}}, {"missing.zip", {}},
                 {"large.zip", small}, {"tree.zip", few}};
    for (const Case& c : cases) {
        EXPECT_EQ(UnzipFilesUpdatingIfNewer(Zip(c.zip), Folder(), c.limits), UnzipFilesResult::error) << c.zip;
        EXPECT_TRUE(Tree(dir.path()).isEmpty()) << c.zip << ": " << Tree(dir.path()).join(", ").toStdString();
    }
}

} // namespace
