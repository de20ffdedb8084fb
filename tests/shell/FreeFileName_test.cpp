// The name a new file takes beside others of its name, on a real folder.
#include "shell/platform/FreeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FreeFileName, TakesTheFirstFreeNumberAfterTheNameAndKeepsTheNameAsWritten) {
    const struct {
        const char* what;
        QString stem;
        QStringList present; // files already in the folder
        QString expected;
    } cases[] = {
        {"a free name", "c", {}, "c.kyx"},
        {"the name taken", "c", {"c.kyx"}, "c (2).kyx"},
        {"the name and its second taken", "c", {"c.kyx", "c (2).kyx"}, "c (3).kyx"},
        {"a gap is taken first", "c", {"c.kyx", "c (3).kyx"}, "c (2).kyx"},
        {"another extension is no clash", "c", {"c.json"}, "c.kyx"},
        {"a folder of the name", "c", {"c.kyx/"}, "c (2).kyx"},
        {"placeholders in the name", "a%2b%1", {"a%2b%1.kyx"}, "a%2b%1 (2).kyx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const QString& name : c.present) {
            if (name.endsWith(u'/')) {
                ASSERT_TRUE(QDir(dir.path()).mkdir(name.chopped(1)));
            } else {
                QFile file(QDir(dir.path()).filePath(name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        const QString path = shell::FreeFileName(QDir(dir.path()), c.stem, QStringLiteral(".kyx"),
                                                 [](const QString& p) { return QFileInfo::exists(p); });
        EXPECT_EQ(path.toStdString(), QDir(dir.path()).filePath(c.expected).toStdString());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

} // namespace
