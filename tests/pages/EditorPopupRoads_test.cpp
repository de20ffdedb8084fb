// The editor's popups by their roads on the real editor page: Add Border with
// a selected path brings "BorderSettings" back and the border is one undo
// step; the Add flyout's shape and sample-design entries open the gallery on
// their kind, a card chosen and OK inserts it, Cancel inserts nothing.
#include "EditorPageFixture.h"

#include "core/IPreferences.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "WaitTask.h"

#include <QDir>
#include <QFile>

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const char* kSquare = R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" )"
                      R"(material-color="#d04040" d="M20 20 L60 20 L60 60 L20 60 Z" />)";

class EditorPopupRoadsTest : public testing_support::EditorPageTest {
protected:
    EditorPopupRoadsTest()
        : EditorPageTest([](shell::ServiceRegistry& r, const QString& dataFolder) {
              testing_support::RegisterEditorServices(r, dataFolder);
              editor::PackageServiceContext context;
              context.preferences = r.resolve<core::IPreferences>();
              context.localDataFolder = dataFolder;
              r.addInstance<editor::ICraftingSamplesOrShapesService>(
                  std::make_shared<editor::CraftingSamplesOrShapesService>(context));
          }) {}

    void SetUp() override {
        const QString folder = harness.Registry().resolve<editor::ICraftingSamplesOrShapesService>()->FolderPath();
        ASSERT_TRUE(Write(QDir(folder).filePath("heart.kyx"),
                          QByteArray(R"(<kyx version="1.0" width="100mm" height="100mm" viewBox="0 0 100 100" )"
                                     R"(xmlns="http://www.w3.org/2000/svg"><path crafting-type="cut" fill="none" )"
                                     R"(stroke="#000000" stroke-width="1" material-color="#aa0000" )"
                                     R"(d="M40 40 L60 40 L60 50 Z" /></kyx>)")));
        ASSERT_TRUE(Write(QDir(folder).filePath("shapes-samples-list.json"),
                          R"([{"sample_filename": "heart.kyx", "type": 0, "name": "Heart"},
                              {"type": 1, "name": "Square", "shape_paths_data": ["M0 0 H40 V40 H0 Z"]},
                              {"type": 1, "name": "Wedge", "shape_paths_data": ["M0 0 H40 V20 Z"]}])"));
        Open(testing_support::KyxDesign(kSquare, 200, 150));
    }

    QStringList Popups() { return harness.Navigation().Names(shell::NavigationService::Layer::Popup); }
    bool PopupOpen(const char* name) {
        const bool open = QTest::qWaitFor([&] { return Popups() == QStringList{QString::fromLatin1(name)}; }, 5000);
        harness.Settle();
        return open;
    }
    bool PopupsClosed() {
        const bool closed = QTest::qWaitFor([&] { return Popups().isEmpty(); }, 5000);
        Settle();
        harness.Settle();
        return closed;
    }
    void Click(const char* objectName) {
        QQuickItem* item = harness.Find(QString::fromLatin1(objectName));
        ASSERT_NE(item, nullptr) << objectName;
        harness.Click(item);
        harness.Settle();
    }
    size_t Elements() { return Doc().RootElement()->Children().size(); }
};

TEST_F(EditorPopupRoadsTest, AddBorderAroundASelectedPathIsOneUndoStep) {
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
    harness.Settle();
    testing_support::Wait(Vm()->OnAddBorders());
    ASSERT_TRUE(PopupOpen("CraftingAddBorderPopup"));
    Shot("add-border-over-the-editor");
    QTest::qWait(1100);
    Click("okButton");
    ASSERT_TRUE(PopupsClosed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 5000));
    EXPECT_EQ(Elements(), 1u) << "kept grouped with the square";
    EXPECT_EQ(Doc().RootElement()->Children()[0]->Children().size(), 2u);
    Vm()->OnUndo();
    EXPECT_EQ(Elements(), 1u);
}

TEST_F(EditorPopupRoadsTest, TheFlyoutsShapeAndSampleEntriesOpenTheGalleryOnTheirKind) {
    // Each entry opens its kind; a card chosen, then OK inserts it and Cancel nothing.
    const struct {
        bool shapes;
        const char* title;
        const char* card;
        const char* button;
        int undos;
        size_t elements;
    } rows[] = {
        {true, "Basic Shapes", "galleryItem1", "galleryApply", 1, 2},
        {false, "Sample Designs", "galleryItem0", "galleryCancel", 1, 2},
        {false, "Sample Designs", "galleryItem0", "galleryApply", 2, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.title) + " " + row.button);
        QTest::qWait(1100);
        testing_support::Wait(row.shapes ? Vm()->OnInsertShape() : Vm()->OnInsertSampleDesign());
        ASSERT_TRUE(PopupOpen("DesignsAndShapesPopUp"));
        EXPECT_EQ(harness.Find("galleryTitle")->property("text").toString(), row.title);
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find(QString::fromLatin1(row.card)) != nullptr; }, 5000));
        Click(row.card);
        if (row.shapes)
            Shot("gallery-over-the-editor");
        QTest::qWait(1100);
        Click(row.button);
        ASSERT_TRUE(PopupsClosed());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == row.undos; }, 5000));
        EXPECT_EQ(Elements(), row.elements);
    }
}

} // namespace
