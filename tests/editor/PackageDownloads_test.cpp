// Package runs against the local cloud: the update check's address, each kind
// of reply mapped to its stages, the package request, and what an install
// leaves in the folder and the stored version.
#include "PackageTestSupport.h"

#include <QTest>

#include "editor/packages/CraftingFontDownloaderService.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"

#include <gtest/gtest.h>

namespace {

using editor::CraftingFontDownloaderService;
using editor::CraftingSamplesOrShapesService;
using Stage = CraftingDownloaderStage;

const QString kVersionKey = QStringLiteral("crafting-samples-shapes-version");
const QByteArray kList = R"([{"sample_filename":"star.kyx","type":0,"name":"Star"}])";

QByteArray SamplesZip() {
    return MakeZip({{"shapes-samples-list.json", kList}, {"star.kyx", "<kyx/>"}});
}

class PackageDownloads : public ::testing::Test, public PackageFixture {
protected:
    CraftingSamplesOrShapesService Samples(bool qa = false) { return CraftingSamplesOrShapesService(Context(qa)); }
    QString SamplesFolder() const { return QDir(dataFolder).filePath(QStringLiteral("samples")); }
    std::optional<QString> StoredVersion() const {
        if (!preferences->ContainsKey(kVersionKey))
            return std::nullopt;
        return preferences->Get(kVersionKey, QString());
    }
};

TEST_F(PackageDownloads, UpdateCheckTargetsCarryTheStoredVersionTesterSwitchAndQaMarker) {
    struct Row {
        const char* what;
        bool fonts;
        std::optional<QString> stored;
        bool tester;
        bool qa;
        QString target;
    };
    const std::vector<Row> rows{
        {"no version", false, std::nullopt, false, false, "/updatecheck/csamples/"},
        {"no version, tester: no marker", false, std::nullopt, true, false, "/updatecheck/csamples/"},
        {"version", false, "7", false, false, "/updatecheck/csamples/?version=7"},
        {"version, tester", false, "7", true, false, "/updatecheck/csamples/?version=7&mode=dev"},
        {"QA switch", false, "7", false, true, "/qa/updatecheck/csamples/?version=7"},
        {"QA switch, no version", false, std::nullopt, true, true, "/qa/updatecheck/csamples/"},
        {"version with & and #", false, "1&mode=x#y", false, false, "/updatecheck/csamples/?version=1%26mode%3Dx%23y"},
        {"version with space", false, "2 b", true, false, "/updatecheck/csamples/?version=2%20b&mode=dev"},
        {"fonts", true, "3", false, false, "/updatecheck/cfonts/?version=3"},
        {"fonts, QA", true, std::nullopt, false, true, "/qa/updatecheck/cfonts/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.ClearLog();
        preferences->Clear();
        const QString key = row.fonts ? QStringLiteral("crafting-font-version") : kVersionKey;
        if (row.stored)
            preferences->Set(key, *row.stored);
        preferences->Set(QStringLiteral("language_dev_default_display"), row.tester);
        // Nothing published: every check answers 204.
        const Stages stages = row.fonts ? Pull(CraftingFontDownloaderService(Context(row.qa)).DownloadAndUpdate())
                                        : Pull(Samples(row.qa).DownloadAndUpdate());
        EXPECT_EQ(stages, Stages{Stage::downloadNotNeeded});
        EXPECT_EQ(Targets(), std::vector<QString>{row.target});
    }
}

TEST_F(PackageDownloads, EachUpdateCheckReplyMapsToItsStages) {
    struct Row {
        const char* what;
        cloudtest::FaultScript script;
        Stages stages;
    };
    const auto script = [](auto&& set) {
        cloudtest::FaultScript s;
        s.service = cloudtest::Service::Download;
        s.path = QStringLiteral("/updatecheck/csamples/");
        set(s);
        return s;
    };
    const std::vector<Row> rows{
        {"204", script([](auto& s) { s.status = 204; }), {Stage::downloadNotNeeded}},
        {"404", script([](auto& s) { s.status = 404; }), {Stage::errorCannotConnectToUrl}},
        {"500", script([](auto& s) { s.status = 500; }), {Stage::errorCannotConnectToUrl}},
        {"200, not JSON", script([](auto& s) { s.status = 200; s.body = "<html>busy</html>"; }),
         {Stage::errorCannotConnectToUrl}},
        {"200, no address", script([](auto& s) { s.status = 200; s.body = R"({"version_number":"2"})"; }),
         {Stage::errorCannotConnectToUrl}},
        {"200, endless body", script([](auto& s) { s.status = 200; s.body = QByteArray(200 * 1024, ' '); }),
         {Stage::errorCannotConnectToUrl}},
        {"held past the deadline", script([](auto& s) { s.hold = true; }), {Stage::errorCannotConnectToUrl}},
        {"slower than the deadline", script([](auto& s) { s.delayMs = 2500; }), {Stage::errorCannotConnectToUrl}},
        {"dropped", script([](auto& s) { s.drop = true; s.times = 2; }), {Stage::errorCannotConnectToUrl}},
    };
    WritePackageFile(QDir(SamplesFolder()).filePath("star.kyx"), "old");
    preferences->Set(kVersionKey, QStringLiteral("1"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.ClearScripts();
        server.Script(row.script);
        EXPECT_EQ(Pull(Samples().DownloadAndUpdate()), row.stages);
        // A failed check changes nothing on disk.
        EXPECT_EQ(StoredVersion(), QStringLiteral("1"));
        EXPECT_EQ(Contents(SamplesFolder()), (std::map<QString, QByteArray>{{"star.kyx", "old"}}));
    }
}

TEST_F(PackageDownloads, PackageRequestOutcomesMapToStagesAndTheStoredVersion) {
    struct Row {
        const char* what;
        std::optional<cloudtest::FaultScript> packageScript;
        QString downloadUrl; // empty: the server's own address
        Stages stages;
        std::optional<QString> versionAfter;
    };
    cloudtest::FaultScript notFound;
    notFound.service = cloudtest::Service::Download;
    notFound.path = QStringLiteral("/packages/csamples-2.zip");
    notFound.status = 404;
    notFound.body = "<html><body>Not here</body></html>";
    cloudtest::FaultScript dropped = notFound;
    dropped.status.reset();
    dropped.body = QByteArray();
    dropped.drop = true;
    dropped.times = 2;
    const std::vector<Row> rows{
        {"good package", std::nullopt, {}, {Stage::downloadNeeded, Stage::downloadAndInstallSucceeded}, "2"},
        {"404 with an error page", notFound, {}, {Stage::downloadNeeded, Stage::downloadAndInstallFailed}, std::nullopt},
        {"dropped connection", dropped, {},
         {Stage::downloadNeeded, Stage::errorCannotConnectToUrl, Stage::downloadAndInstallFailed}, std::nullopt},
        {"file: address", std::nullopt, "file:///etc/hostname",
         {Stage::downloadNeeded, Stage::errorCannotConnectToUrl, Stage::downloadAndInstallFailed}, std::nullopt},
        {"plain http elsewhere", std::nullopt, "http://packages.larkspur.invalid/csamples-2.zip",
         {Stage::downloadNeeded, Stage::errorCannotConnectToUrl, Stage::downloadAndInstallFailed}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.ClearScripts();
        server.ClearLog();
        preferences->Set(kVersionKey, QStringLiteral("1"));
        Publish("csamples", "2", SamplesZip());
        if (!row.downloadUrl.isEmpty()) {
            cloudtest::FaultScript offer;
            offer.service = cloudtest::Service::Download;
            offer.path = QStringLiteral("/updatecheck/csamples/");
            offer.status = 200;
            offer.body = QByteArray(R"({"version_number":"2","download_url":")") + row.downloadUrl.toUtf8() + "\"}";
            server.Script(offer);
        }
        if (row.packageScript)
            server.Script(*row.packageScript);
        EXPECT_EQ(Pull(Samples().DownloadAndUpdate()), row.stages);
        EXPECT_EQ(StoredVersion(), row.versionAfter);
    }
    // Only the first row installed.
    EXPECT_EQ(ReadPackageFile(QDir(SamplesFolder()).filePath("shapes-samples-list.json")), kList);
}

TEST_F(PackageDownloads, StoppingAfterDownloadNeededRequestsNothingMore) {
    Publish("csamples", "2", SamplesZip());
    preferences->Set(kVersionKey, QStringLiteral("1"));
    WritePackageFile(QDir(SamplesFolder()).filePath("star.kyx"), "old");

    EXPECT_EQ(Pull(Samples().DownloadAndUpdate(), Stage::downloadNeeded), Stages{Stage::downloadNeeded});
    // Give a late request time to arrive.
    QTest::qWait(200);
    EXPECT_EQ(Targets(), std::vector<QString>{"/updatecheck/csamples/?version=1"});
    EXPECT_EQ(StoredVersion(), QStringLiteral("1"));
    EXPECT_EQ(Contents(SamplesFolder()), (std::map<QString, QByteArray>{{"star.kyx", "old"}}));

    // A run not pulled at all asks nothing.
    server.ClearLog();
    { auto run = Samples().DownloadAndUpdate(); }
    QTest::qWait(100);
    EXPECT_TRUE(Targets().empty());
}

TEST_F(PackageDownloads, ArchivesInstallWholeOrLeaveTheFolderAsItWas) {
    const QByteArray list = kList;
    const QByteArray good = SamplesZip();
    struct Row {
        const char* what;
        QByteArray zip;
        bool fonts;
        // Files expected besides those already there; empty: the install fails.
        std::map<QString, QByteArray> added;
        shell::ZipLimits limits = editor::PackageZipLimits();
        std::map<QString, QByteArray> before{{"shapes-samples-list.json", "[]"}, {"old.kyx", "old"}};
    };
    QByteArray forged = MakeZip({{"shapes-samples-list.json", list}, {"big.bin", QByteArray(256 * 1024, 'z')}});
    {
        // The entry claims 100 bytes in both headers but inflates to 256 KiB.
        const auto patch = [&forged](const QByteArray& signature, int sizeOffset, int nameLengthOffset, int nameOffset) {
            for (qsizetype at = forged.indexOf(signature); at >= 0; at = forged.indexOf(signature, at + 4)) {
                const int nameLength = uchar(forged[at + nameLengthOffset]) | (uchar(forged[at + nameLengthOffset + 1]) << 8);
                if (forged.mid(at + nameOffset, nameLength) != "big.bin")
                    continue;
                const char size[4] = {100, 0, 0, 0};
                forged.replace(at + sizeOffset, 4, size, 4);
            }
        };
        patch(QByteArray("PK\x03\x04", 4), 22, 26, 30);
        patch(QByteArray("PK\x01\x02", 4), 24, 28, 46);
    }
    shell::ZipLimits small = editor::PackageZipLimits();
    small.maxEntryBytes = 64 * 1024;
    std::vector<Row> rows{
        {"good", good, false, {{"shapes-samples-list.json", list}, {"star.kyx", "<kyx/>"}}},
        {"damaged", good.left(good.size() - 30), false, {}},
        {"an HTML error page", "<html><body>Server error</body></html>", false, {}},
        {"folder entries", MakeZip({{"designs/", {}, true}, {"designs/shapes-samples-list.json", list}}), false, {}},
        {"one name in two folders",
         MakeZip({{"a/shapes-samples-list.json", "[]"}, {"b/shapes-samples-list.json", list}}), false,
         {{"shapes-samples-list.json", list}}},
        {"traversal names kept inside",
         MakeZip({{"../../evil.kyx", "x"}, {"..\\..\\evil2.kyx", "y"}, {"shapes-samples-list.json", list}}), false,
         {{"evil.kyx", "x"}, {"evil2.kyx", "y"}, {"shapes-samples-list.json", list}}},
        {"a name ending in ..", MakeZip({{"shapes-samples-list.json", list}, {"sub/..", "x"}}), false, {}},
        {"a name with a control character", MakeZip({{"shapes-samples-list.json", list}, {"a\nb.kyx", "x"}}), false, {}},
        {"an entry past its cap", MakeZip({{"shapes-samples-list.json", list}, {"big.bin", QByteArray(100 * 1024, 'z')}}),
         false, {}, small},
        {"an entry inflating past its stated size", forged, false, {}},
        {"samples without their list", MakeZip({{"star.kyx", "<kyx/>"}}), false, {}},
        {"fonts without their list", MakeZip({{"Font.ttf", "ttf"}}), true, {}},
        {"fonts with their list", MakeZip({{"fonts/font-style-list.json", "[]"}, {"Font.ttf", "ttf"}}), true,
         {{"font-style-list.json", "[]"}, {"Font.ttf", "ttf"}}},
        {"a prefixed list name", MakeZip({{"My-Shapes-Samples-List.JSON", list}}), false,
         {{"My-Shapes-Samples-List.JSON", list}}},
        // The second move would fail: the first file must not have changed.
        {"a package file over a folder of the same name",
         MakeZip({{"a.kyx", "new a"}, {"m.kyx", "new m"}, {"shapes-samples-list.json", list}}), false, {},
         editor::PackageZipLimits(),
         {{"shapes-samples-list.json", "[]"}, {"a.kyx", "old a"}, {"m.kyx/mine.txt", "mine"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QTemporaryDir local;
        dataFolder = local.path();
        const QString kind = row.fonts ? QStringLiteral("cfonts") : QStringLiteral("csamples");
        const QString key = row.fonts ? QStringLiteral("crafting-font-version") : kVersionKey;
        const QString folder = QDir(dataFolder).filePath(row.fonts ? "installed-fonts" : "samples");
        const std::map<QString, QByteArray>& before = row.before;
        for (const auto& [name, bytes] : before)
            WritePackageFile(QDir(folder).filePath(name), bytes);
        preferences->Set(key, QStringLiteral("1"));
        Publish(kind, "2", row.zip);

        editor::PackageServiceContext context = Context();
        context.limits = row.limits;
        const Stages stages = row.fonts ? Pull(CraftingFontDownloaderService(context).DownloadAndUpdate())
                                        : Pull(CraftingSamplesOrShapesService(context).DownloadAndUpdate());
        std::map<QString, QByteArray> expected = before;
        for (const auto& [name, bytes] : row.added)
            expected[name] = bytes;
        const bool installs = !row.added.empty();
        EXPECT_EQ(stages, (Stages{Stage::downloadNeeded, installs ? Stage::downloadAndInstallSucceeded
                                                                  : Stage::downloadAndInstallFailed}));
        EXPECT_EQ(Contents(folder), expected);
        EXPECT_EQ(preferences->ContainsKey(key), installs);
        if (installs) {
            EXPECT_EQ(preferences->Get(key, QString()), QStringLiteral("2"));
        }
        // Nothing beside the folder: no staging, package or escaped file is left.
        QStringList beside = QDir(dataFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(beside, QStringList{QFileInfo(folder).fileName()});
    }
}

} // namespace
