// The samples-and-shapes list as handed out: both kinds in list order, what is
// left out or refused, and the cache around an install.
#include "PackageTestSupport.h"

#include "editor/packages/CraftingSamplesOrShapesService.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using editor::CraftingSampleOrShapeItem;
using editor::CraftingSamplesOrShapesService;
using EItemType = CraftingSampleOrShapeItem::EItemType;

class SamplesOrShapesList : public ::testing::Test, public PackageFixture {
protected:
    CraftingSamplesOrShapesService service{Context()};
    QString Folder() const { return service.FolderPath(); }
    QString InFolder(const QString& name) const { return QDir(Folder()).filePath(name); }
    void WriteList(const QByteArray& json) { ASSERT_TRUE(WritePackageFile(InFolder("shapes-samples-list.json"), json)); }

    // "name|path|paths" per item, the path relative to the folder.
    QStringList Describe() {
        QStringList out;
        for (const CraftingSampleOrShapeItem& item : service.EnumerateItems()) {
            const QString path = item.ItemFilePath ? QDir(Folder()).relativeFilePath(*item.ItemFilePath) : "-";
            const QString kind = item.ItemType == EItemType::sample ? "sample" : "shape";
            out << kind + "|" + item.Name + "|" + path + "|" +
                       (item.SamplesPathData ? item.SamplesPathData->join(";") : QStringLiteral("-"));
        }
        return out;
    }
};

TEST_F(SamplesOrShapesList, HandsOutBothKindsInListOrderAndLeavesOutWhatCannotBeOpened) {
    WritePackageFile(InFolder("star.kyx"), "<kyx/>");
    WritePackageFile(InFolder("moon.kyx"), "<kyx/>");
    WritePackageFile(QDir(dataFolder).filePath("outside.kyx"), "<kyx/>");
    WriteList(R"([
        {"sample_filename": "star.kyx", "type": 0, "name": "Star"},
        {"type": 1, "name": "ignored", "shape_paths_data": ["M0 0L10 0L10 10Z", "M2 2L4 4"]},
        {"sample_filename": "missing.kyx", "type": 0, "name": "Missing"},
        {"sample_filename": "../outside.kyx", "type": 0, "name": "Outside"},
        {"sample_filename": "sub/moon.kyx", "type": 0, "name": "Nested"},
        {"sample_filename": "", "type": 0, "name": "Empty"},
        {"type": 1, "name": "", "shape_paths_data": ["M0 0H5V5Z"]},
        {"sample_filename": "moon.kyx", "type": 0, "name": "Moon", "shape_paths_data": null}
    ])");
    WritePackageFile(InFolder("sub/moon.kyx"), "<kyx/>");
    EXPECT_EQ(Describe(), (QStringList{"sample|Star|star.kyx|-", "shape|ignored|-|M0 0L10 0L10 10Z;M2 2L4 4",
                                       "shape||-|M0 0H5V5Z", "sample|Moon|moon.kyx|-"}));
    // An absolute path names nothing inside the folder either.
    service = CraftingSamplesOrShapesService(Context());
    WriteList(QByteArray(R"([{"sample_filename": ")") + InFolder("star.kyx").toUtf8() + R"(", "type": 0}])");
    EXPECT_TRUE(Describe().isEmpty());
}

TEST_F(SamplesOrShapesList, NoListIsEmptyAndABrokenListOrUnknownTypeFails) {
    EXPECT_TRUE(service.EnumerateItems().empty());
    struct Row {
        const char* what;
        QByteArray list;
        bool notSupported;
    };
    const std::vector<Row> rows{
        {"type 2", R"([{"type": 1, "shape_paths_data": ["M0 0"]}, {"type": 2}])", true},
        {"negative type", R"([{"type": -1}])", true},
        {"not JSON", "[{", false},
        {"not a list", R"({"type": 1})", false},
        {"no type", R"([{"name": "x"}])", false},
        {"path data not text", R"([{"type": 1, "shape_paths_data": [1]}])", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CraftingSamplesOrShapesService fresh(Context());
        WriteList(row.list);
        if (row.notSupported)
            EXPECT_THROW(fresh.EnumerateItems(), std::domain_error);
        else
            EXPECT_THROW(fresh.EnumerateItems(), std::runtime_error);
    }
}

TEST_F(SamplesOrShapesList, TheCachedListServesUntilAnInstallReplacesIt) {
    WriteList(R"([{"type": 1, "name": "a", "shape_paths_data": ["M0 0L1 1"]}])");
    EXPECT_EQ(Describe(), QStringList{"shape|a|-|M0 0L1 1"});
    WriteList(R"([{"type": 1, "name": "changed", "shape_paths_data": ["M0 0L1 1"]}])");
    EXPECT_EQ(Describe(), QStringList{"shape|a|-|M0 0L1 1"});

    Publish("csamples", "2", MakeZip({{"shapes-samples-list.json", R"([{"type": 1, "name": "new", "shape_paths_data": ["M5 5"]}])"}}));
    EXPECT_EQ(Pull(service.DownloadAndUpdate()),
              (Stages{CraftingDownloaderStage::downloadNeeded, CraftingDownloaderStage::downloadAndInstallSucceeded}));
    EXPECT_EQ(Describe(), QStringList{"shape|new|-|M5 5"});
}

TEST_F(SamplesOrShapesList, EnumeratingDuringAnInstallSeesTheOldListOrTheNewOne) {
    // Many sample files make the install take a while; each list names them all.
    const auto list = [](const char* name, int count) {
        QByteArray json = "[";
        for (int i = 0; i < count; ++i)
            json += QByteArray(i ? "," : "") + R"({"type":0,"name":")" + name + R"(","sample_filename":"s)" +
                    QByteArray::number(i) + R"(.kyx"})";
        return json + "]";
    };
    std::vector<ZipEntry> entries;
    for (int i = 0; i < 400; ++i)
        entries.push_back({QStringLiteral("s%1.kyx").arg(i), QByteArray(2048, 'k')});
    entries.push_back({"shapes-samples-list.json", list("new", 400)});
    Publish("csamples", "2", MakeZip(entries));
    for (int i = 0; i < 10; ++i)
        WritePackageFile(InFolder(QStringLiteral("s%1.kyx").arg(i)), "old");
    WriteList(list("old", 10));

    std::atomic<bool> done = false;
    std::atomic<int> rounds = 0;
    QStringList seen;
    QString failure;
    std::unique_ptr<QThread> reader(QThread::create([&] {
        while (!done) {
            try {
                const auto items = service.EnumerateItems();
                const QString shape = items.empty() ? QStringLiteral("empty")
                                                    : items.front().Name + QLatin1Char('/') + QString::number(items.size());
                if (!seen.contains(shape))
                    seen << shape;
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            ++rounds;
        }
    }));
    reader->start();
    const Stages stages = Pull(service.DownloadAndUpdate());
    done = true;
    reader->wait();
    EXPECT_EQ(stages,
              (Stages{CraftingDownloaderStage::downloadNeeded, CraftingDownloaderStage::downloadAndInstallSucceeded}));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_GT(rounds.load(), 0);
    for (const QString& shape : seen)
        EXPECT_TRUE(shape == "old/10" || shape == "new/400") << shape.toStdString();
    EXPECT_EQ(service.EnumerateItems().size(), 400u);
}

} // namespace
