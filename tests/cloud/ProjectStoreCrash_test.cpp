// Crash safety of the project store: a child program autosaves, moves,
// re-keys and writes the clipboard while the test kills it with SIGKILL at
// random moments. After each kill and the repair sweep every project is whole
// (its document reads with the kyx reader, its sidecar parses) in one place,
// no recent project is lost, and no temporary is left.
#include "StoreTestSupport.h"

#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/StoreFiles.h"
#include "document/CraftingDocumentOpenSaveException.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include "TestPaths.h"

namespace {

using namespace storetest;

// Failures of the store's invariants, one line each; a recent project that
// was seen before and is gone now is lost.
QStringList CheckStore(const QString& root, const QString& open, QSet<QString>& recentSeen) {
    QSet<QString> recentDocuments;
    QStringList problems = StoreProblems(root, open, &recentDocuments);
    for (const QString& id : std::as_const(recentSeen)) {
        if (!recentDocuments.contains(id))
            problems << "a recent project was lost: " + id;
    }
    recentSeen = recentDocuments;
    return problems;
}

TEST(ProjectStoreCrashTest, EveryProjectIsWholeInOnePlaceAfterKillsAtRandomMoments) {
    const quint32 seed = QRandomGenerator::global()->generate();
    std::cout << "store crash test seed: " << seed << std::endl;
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    QRandomGenerator random(seed);
    StoreFixture fixture;
    QSet<QString> recentSeen;
    int recentMax = 0;

    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        QProcess child;
        child.start(testing_support::ProgramPath("store-crash-child"), {fixture.root, QString::number(random.generate())});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return child.canReadLine() || child.state() != QProcess::Running; }, 60000));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        QTest::qWait(int(random.bounded(5, 120)));
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));

        const QString open = QString::fromUtf8(ReadFile(fixture.dir.filePath("open-project-id")));
        fixture.MakeStore()->RepairStore(open);
        const QStringList problems = CheckStore(fixture.root, open, recentSeen);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        recentMax = std::max(recentMax, int(recentSeen.size()));
    }
    EXPECT_GT(recentMax, 0) << "the child got as far as saving projects";
}

} // namespace
