// The image panel over real documents holding pictures made from our fixture
// files, the shipped texts and pen catalogue, temporary preferences and Qt's
// timers: what the panel offers per selection, usage, opacity and name edits
// as one undo entry or none, inserting the wizard's results and converting
// embedded SVG images into paths.
#include "EditorTestSupport.h"

#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/image/ImageLeafElement.h"
#include "document/image/RasterImageElement.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "editor/viewmodel/CraftingImagePanel.h"
#include "gfx/Codec.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <limits>
#include <map>
#include <gtest/gtest.h>
#include "TestPaths.h"

using document::CraftingUsage;
using document::ICraftingDocumentElement;
using editor::InsertImageFileType;
using editor::InsertImageResult;
using editor::SelectedInsertImageEnum;

namespace {

// A conversion of the image panel or the page, run on the page.
using Conversion = QCoro::Task<> (*)(editor::CraftingMachineCanvasPageViewModel&);
QCoro::Task<> ToCuttingPaths(editor::CraftingMachineCanvasPageViewModel& vm) {
    return vm.ImagePanel()->OnConvertToCuttingPaths();
}
QCoro::Task<> ToPenPaths(editor::CraftingMachineCanvasPageViewModel& vm) { return vm.ImagePanel()->OnConvertToPenPaths(); }
QCoro::Task<> ToPrints(editor::CraftingMachineCanvasPageViewModel& vm) { return vm.OnBreakApart(); }

constexpr int shortDelay = 60;

QByteArray ImageFile(const char* name) {
    QFile file(testing_support::TestDataPath(QStringLiteral("/document/images/")) + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two shapes the conversions can turn into paths, and one they cannot.
const char* const ShapesSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm' viewBox='0 0 40 20'>"
                              "<rect x='1' y='1' width='15' height='15' fill='#d02040' stroke='#000000' stroke-width='0.5'/>"
                              "<circle cx='30' cy='10' r='8' fill='#2040d0' stroke='#000000' stroke-width='0.5'/></svg>";
const char* const TextOnlySvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm'>"
                                "<text x='2' y='12'>no shapes</text></svg>";

struct ImagePanelTest : ::testing::Test {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    std::shared_ptr<shell::CraftingLastUsedColors> colours = std::make_shared<shell::CraftingLastUsedColors>();
    QTemporaryDir dir;
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;

    // A design with a cut path "P" and no pictures yet.
    void Make(bool withPens = true) {
        editor::EditorServices services;
        services.preferences = preferences;
        services.i18n = i18n;
        services.lastUsedColors = colours;
        if (withPens)
            services.materials = std::make_shared<editor::CraftingMaterialsService>(config, i18n);
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
        vm->ImagePanel()->SetDelay(shortDelay);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(OpenKyx(Path("cut", "M10 10 L30 10 L30 30 Z", "name=\"P\""))));
        vm->Initialize(parameters);
    }
    document::ICraftingDocument& Doc() { return *vm->CraftingDocument(); }
    ICraftingDocumentElement* Last() {
        ICraftingDocumentElement* last = nullptr;
        for (ICraftingDocumentElement* element : Doc().SelectedObjects())
            last = element;
        return last;
    }
    ICraftingDocumentElement* AddRaster(const char* name, CraftingUsage usage = CraftingUsage::printing,
                                        const char* file = "picture-100x50.png") {
        std::istringstream stream(ImageFile(file).toStdString());
        Doc().InsertPngOrJpg(stream, std::string(name));
        Doc().SetSelectedImageElementsType(usage);
        return Last();
    }
    ICraftingDocumentElement* AddSvg(const char* name, const char* svg = ShapesSvg) {
        std::istringstream stream{std::string(svg)};
        Doc().InsertSVG(stream, std::string(name), 96);
        return Last();
    }
    ICraftingDocumentElement* Named(const char* name) {
        for (ICraftingDocumentElement* element : Doc().Elements())
            if (element->Name() == std::string(name))
                return element;
        return nullptr;
    }
    void Select(std::initializer_list<const char*> names) {
        bool first = true;
        for (const char* name : names) {
            Doc().SetSelectedElement(Named(name), !first);
            first = false;
        }
        vm->ImagePanel()->InitImageElementProperties();
    }
    // A fresh history: building the design leaves none.
    void Clean() { Doc().UndoRedoManager().Clear(); }
    int Undos() { return UndoCount(Doc()); }
    QString Tr(const char* key) const { return i18n->GetString(QString::fromLatin1(key)); }
    static void PastDelay() { QTest::qWait(shortDelay * 3); }
};

} // namespace

TEST_F(ImagePanelTest, TheButtonsFollowWhatIsSelected) {
    struct Case {
        std::initializer_list<const char*> selected;
        bool name, svg, bitmap, border, removeBackground, breakApart;
    };
    Make();
    AddRaster("R1");
    AddRaster("R2");
    AddSvg("S");
    const Case cases[] = {
        {{"R1"}, true, false, true, true, true, false},
        {{"R1", "P"}, true, false, true, false, true, false},
        {{"R1", "R2"}, false, false, true, false, true, false},
        {{"S"}, true, true, false, true, false, true},
        {{"R1", "S"}, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.selected.begin(), c.selected.end())));
        Select(c.selected);
        EXPECT_EQ(vm->ImagePanel()->IsImageNameAvailable(), c.name);
        EXPECT_EQ(vm->ImagePanel()->IsImageSVGType(), c.svg);
        EXPECT_EQ(vm->ImagePanel()->IsImageBitmapType(), c.bitmap);
        EXPECT_EQ(vm->ImagePanel()->IsAddBorderToImageAvailable(), c.border);
        EXPECT_EQ(vm->ImagePanel()->IsRemoveBackgroundVisible(), c.removeBackground);
        EXPECT_EQ(vm->ImagePanel()->IsBreakApartVisible(), c.breakApart);
    }
}

TEST_F(ImagePanelTest, TheHeadingFollowsTheUsageAndAMixedSelection) {
    Make();
    AddRaster("Print");
    AddRaster("Guide", CraftingUsage::guide);
    ASSERT_EQ(vm->ImagePanel()->ImagePathItemSource().size(), 2);
    EXPECT_EQ(vm->ImagePanel()->ImagePathItemSource()[1].value<editor::ImagePathTypeItem>().Text, Tr("crafting_image_dropdown_guide"));

    Select({"Guide"});
    EXPECT_FALSE(vm->ImagePanel()->HasMixedImageTypes());
    EXPECT_EQ(vm->ImagePanel()->SelectedImagePathItem().value<editor::ImagePathTypeItem>().Key, CraftingUsage::guide);
    EXPECT_EQ(vm->ImagePanel()->SelectedImagePathItemName(), Tr("crafting_image_heading_image_guide"));
    EXPECT_EQ(vm->ImagePanel()->ImageTabIcon(), QString(QChar(0xE9F8)));
    EXPECT_TRUE(vm->ImagePanel()->IsImageGuideVisible());
    EXPECT_EQ(vm->ImagePanel()->ImageHelpID(), "helpid_crafting_machine_canvas_edit_panel_image_guide");
    EXPECT_EQ(vm->ImagePanel()->ImageTitleHelpID(), "helpid_crafting_machine_canvas_image_panel_image_guide_title");
    EXPECT_EQ(vm->ImagePanel()->CraftingImageName(), "Guide");

    Select({"Print"});
    EXPECT_EQ(vm->ImagePanel()->SelectedImagePathItemName(), Tr("crafting_image_heading_image_print"));
    EXPECT_EQ(vm->ImagePanel()->ImageTabIcon(), QString(QChar(0xEA01)));
    EXPECT_FALSE(vm->ImagePanel()->IsImageGuideVisible());

    Select({"Print", "Guide"});
    EXPECT_TRUE(vm->ImagePanel()->HasMixedImageTypes());
    EXPECT_EQ(vm->ImagePanel()->SelectedImagePathItemName(), Tr("common_label_image"));
    EXPECT_EQ(vm->ImagePanel()->ImageTabIcon(), QString(QChar(0xEA01))) << "a mixed selection keeps the icon";
    EXPECT_FALSE(vm->ImagePanel()->IsImageGuideVisible());
    EXPECT_EQ(vm->ImagePanel()->ImageHelpID(), "helpid_crafting_machine_canvas_edit_panel_image_mixed_types");
    EXPECT_TRUE(vm->ImagePanel()->CraftingImageName().isEmpty());
}

TEST_F(ImagePanelTest, ChangingTheUsageIsOneEntryThatRepaintsOnly) {
    Make();
    AddRaster("R");
    Select({"R"});
    Clean();
    const int selection = vm->SelectedSvgElementCounter(), repaint = vm->SvgElementCounter();
    vm->ImagePanel()->SetSelectedImagePathItem(vm->ImagePanel()->ImagePathItemSource()[1]);
    vm->ImagePanel()->OnImagePathTypeChanged();
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(dynamic_cast<document::ICraftingDocumentImageElement*>(Named("R"))->ContainedUsage(), CraftingUsage::guide);
    EXPECT_EQ(vm->SvgElementCounter(), repaint + 1);
    EXPECT_EQ(vm->SelectedSvgElementCounter(), selection);
    EXPECT_TRUE(vm->ImagePanel()->IsImageGuideVisible()) << "the panel is read back";
    vm->ImagePanel()->OnImagePathTypeChanged();
    EXPECT_EQ(Undos(), 1) << "the same usage again records nothing";
}

TEST_F(ImagePanelTest, OpacityIsHeldInRangeAndABurstIsOneEntry) {
    Make();
    AddRaster("G1", CraftingUsage::guide);
    Select({"G1"});
    const std::pair<float, float> clamps[] = {{1.0f, 0.9f}, {0.0f, 0.1f}, {0.35f, 0.35f}, {-4.0f, 0.1f}};
    for (const auto& [typed, held] : clamps) {
        vm->ImagePanel()->SetImageGuideOpacity(typed);
        EXPECT_FLOAT_EQ(vm->ImagePanel()->ImageGuideOpacity(), held) << typed;
    }
    vm->ImagePanel()->SetImageGuideOpacity(std::numeric_limits<float>::quiet_NaN());
    vm->ImagePanel()->SetImageGuideOpacity(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(vm->ImagePanel()->ImageGuideOpacity(), 0.1f) << "not a number and infinities are ignored";

    Clean();
    for (int i = 1; i <= 10; ++i) {
        vm->ImagePanel()->SetImageGuideOpacity(0.2f + 0.05f * i);
        vm->ImagePanel()->OnCraftingImageGuideOpacityDebounced();
    }
    EXPECT_EQ(Undos(), 0) << "nothing before the delay";
    PastDelay();
    EXPECT_EQ(Undos(), 1);
    EXPECT_FLOAT_EQ(dynamic_cast<document::ImageLeafElement*>(Named("G1"))->Opacity(), 0.7f);

    // An undo refreshes the panel, whose slider reports back: nothing is recorded.
    QObject context;
    QObject::connect(vm.get(), &editor::CraftingMachineCanvasPageViewModel::SelectedSvgElementCounterChanged, &context,
                     [this] {
                         vm->ImagePanel()->GetImageElementProperties();
                         vm->ImagePanel()->OnCraftingImageGuideOpacityDebounced();
                     });
    vm->OnUndo();
    const int redos = Doc().UndoRedoManager().RedoCount();
    PastDelay();
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(Doc().UndoRedoManager().RedoCount(), redos);
}

TEST_F(ImagePanelTest, TheFirstReportAfterMixedOpacitiesOnlyEndsTheMix) {
    Make();
    AddRaster("G1", CraftingUsage::guide);
    Doc().SetSelectedImagesGuideOpacity(0.3f);
    AddRaster("G2", CraftingUsage::guide);
    Doc().SetSelectedImagesGuideOpacity(0.6f);
    Select({"G1", "G2"});
    ASSERT_TRUE(vm->ImagePanel()->HasMixedImageGuideOpacity());
    Clean();
    vm->ImagePanel()->SetImageGuideOpacity(0.8f);
    vm->ImagePanel()->OnCraftingImageGuideOpacityDebounced();
    PastDelay();
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(vm->ImagePanel()->HasMixedImageGuideOpacity());
    vm->ImagePanel()->OnCraftingImageGuideOpacityDebounced();
    PastDelay();
    EXPECT_EQ(Undos(), 1);
    EXPECT_FLOAT_EQ(dynamic_cast<document::ImageLeafElement*>(Named("G1"))->Opacity(), 0.8f);
    EXPECT_FLOAT_EQ(dynamic_cast<document::ImageLeafElement*>(Named("G2"))->Opacity(), 0.8f);
}

TEST_F(ImagePanelTest, NamesLoseTrailingLineBreaksOnly) {
    const QChar separator = kLineSeparator;
    const TypedName cases[] = {
        {QStringLiteral("Photo\r\n"), QStringLiteral("Photo"), 1},
        {QStringLiteral("\nPhoto") + separator, QStringLiteral("\nPhoto"), 1},
        {QStringLiteral(" Ph\noto \n"), QStringLiteral(" Ph\noto "), 1},
        {QStringLiteral("R\n"), QStringLiteral("R"), 0}, // the name it has
    };
    for (const TypedName& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Make();
        AddRaster("R");
        Select({"R"});
        Clean();
        vm->ImagePanel()->SetCraftingImageName(c.typed);
        vm->ImagePanel()->OnImageNameCompleted();
        EXPECT_EQ(vm->ImagePanel()->CraftingImageName(), c.stored);
        vm->ImagePanel()->OnCraftingImageNameChanged();
        EXPECT_EQ(Undos(), c.undos);
        EXPECT_EQ(QString::fromStdString(Last()->Name().value_or("")), c.stored);
    }
    // Two images share no name field.
    Make();
    AddRaster("A");
    AddRaster("B");
    Select({"A", "B"});
    Clean();
    vm->ImagePanel()->SetCraftingImageName(QStringLiteral("Both"));
    vm->ImagePanel()->OnCraftingImageNameChanged();
    EXPECT_EQ(Undos(), 0);
}

TEST_F(ImagePanelTest, ConversionsTurnEmbeddedSvgsIntoPathsAsOneEntry) {
    struct Case {
        const char* name;
        Conversion command;
        document::CraftingPathType type;
    };
    const Case cases[] = {
        {"cutting paths", &ToCuttingPaths, document::CraftingPathType::cut},
        {"pen paths", &ToPenPaths, document::CraftingPathType::pen},
        {"prints", &ToPrints, document::CraftingPathType::print},
    };
    const auto pens = editor::CraftingMaterialsService(config, i18n).GetCraftingPenTypeSettings();
    ASSERT_FALSE(pens.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        AddSvg("S");
        Select({"S"});
        Clean();
        const int selection = vm->SelectedSvgElementCounter();
        QCoro::waitFor(c.command(*vm));
        EXPECT_EQ(Undos(), 1);
        EXPECT_EQ(vm->SelectedSvgElementCounter(), selection + 1);
        EXPECT_EQ(Named("S"), nullptr) << "the picture is replaced";
        std::vector<document::ICraftingDocumentPathElement*> paths;
        for (ICraftingDocumentElement* element : Doc().SelectedObjects())
            if (auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(element))
                paths.push_back(path);
        ASSERT_EQ(paths.size(), 2u);
        for (document::ICraftingDocumentPathElement* path : paths) {
            EXPECT_EQ(path->PathType(), c.type);
            if (c.type == document::CraftingPathType::pen) {
                EXPECT_EQ(path->PenType(), pens.front().NameKey.toStdString());
                EXPECT_EQ(path->StrokeWidth(), pens.front().Width);
            }
        }
        // The paths' material colours, most recent first.
        const auto recent = colours->GetMostRecentColors(2);
        ASSERT_FALSE(recent.empty());
        const document::CraftingDocumentRGB last = paths.back()->MaterialColor();
        EXPECT_EQ(recent.front(), (shell::ColorRGB{last.r, last.g, last.b}));
        vm->OnUndo();
        EXPECT_NE(Named("S"), nullptr);
    }
}

TEST_F(ImagePanelTest, PenPathsWithoutAPenListTakeAnEmptyPenAndOneMillimetre) {
    Make(false);
    AddSvg("S");
    Select({"S"});
    ASSERT_TRUE(QCoro::waitFor(vm->ConvertSelectedEmbeddedSvgsToPens()));
    int paths = 0;
    for (ICraftingDocumentElement* element : Doc().SelectedObjects()) {
        auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(element);
        ASSERT_NE(path, nullptr);
        ++paths;
        EXPECT_EQ(path->PenType().value_or("?"), "");
        EXPECT_EQ(path->StrokeWidth(), 1.0f);
    }
    EXPECT_EQ(paths, 2);
}

TEST_F(ImagePanelTest, ASelectionWithoutShapesLeavesDocumentAndHistoryAlone) {
    Make();
    AddSvg("T", TextOnlySvg);
    AddRaster("R");
    for (Conversion command : {&ToPenPaths, &ToPrints}) {
        Select({"T"});
        Clean();
        const std::string before = SaveKyx(Doc());
        const int repaint = vm->SvgElementCounter();
        QCoro::waitFor(command(*vm));
        EXPECT_EQ(SaveKyx(Doc()), before);
        EXPECT_EQ(Undos(), 0);
        EXPECT_EQ(vm->SvgElementCounter(), repaint);
    }
    // Pen paths have no bitmap road: a raster image stays as it is.
    Select({"R"});
    const std::string before = SaveKyx(Doc());
    QCoro::waitFor(vm->ImagePanel()->OnConvertToPenPaths());
    EXPECT_EQ(SaveKyx(Doc()), before);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(ImagePanelTest, WizardResultsEnterTheDocumentByTheirType) {
    const QByteArray png = ImageFile("picture-100x50.png");
    const QByteArray jpeg = ImageFile("picture-100x50.jpg");
    ASSERT_FALSE(jpeg.isEmpty());
    const gfx::Image decodedJpeg =
        gfx::Codec::decode(std::span(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::size_t(jpeg.size())))
            .image;
    struct Case {
        const char* name;
        InsertImageFileType type;
        std::optional<QByteArray> bytes;
        gfx::Image image;
        int added;
        const char* header; // the inserted picture's data label
    };
    const Case cases[] = {
        {"png file", InsertImageFileType::PNG, png, {}, 1, "data:image/png;base64,"},
        {"jpeg file as loaded", InsertImageFileType::JPG, jpeg, decodedJpeg, 1, "data:image/png;base64,iVBORw0KGgo"},
        {"jpeg file not loaded", InsertImageFileType::JPG, jpeg, {}, 1, "data:image/jpeg;base64,"},
        {"raster element", InsertImageFileType::RASTERIMAGE, std::nullopt, decodedJpeg, 1,
         "data:image/png;base64,iVBORw0KGgo"},
        {"raster element without a picture", InsertImageFileType::RASTERIMAGE, std::nullopt, {}, 0, nullptr},
        {"svg file", InsertImageFileType::SVG, QByteArray(ShapesSvg), {}, 1, nullptr},
        {"svg element", InsertImageFileType::EMBEDDEDSVG, std::nullopt, {}, 0, nullptr},
        {"no type", InsertImageFileType::None, png, decodedJpeg, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        const int before = static_cast<int>(Doc().Elements().toVector().size());
        InsertImageResult result;
        result.FileName = QStringLiteral("photo");
        result.Type = c.type;
        result.FileResult = c.bytes;
        result.Image = c.image;
        result.InsertImage = SelectedInsertImageEnum::Print;
        vm->InsertImage(result);
        EXPECT_EQ(static_cast<int>(Doc().Elements().toVector().size()), before + c.added);
        if (!c.added)
            continue;
        EXPECT_EQ(Last()->Name(), "photo");
        if (c.header) {
            const std::string kyx = SaveKyx(Doc());
            EXPECT_NE(kyx.find(c.header), std::string::npos);
        }
    }
}

TEST_F(ImagePanelTest, SvgFilesEnterAtTheResolutionTheWizardStored) {
    const char* unsized = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 96 48'>"
                          "<rect width='96' height='48' fill='#2040d0'/></svg>";
    std::map<int, float> widths;
    for (int dpi : {96, 72}) {
        Make();
        preferences->Set(QStringLiteral("DPIforSVG"), dpi);
        InsertImageResult result;
        result.Type = InsertImageFileType::SVG;
        result.FileResult = QByteArray(unsized);
        vm->InsertImage(result);
        const std::optional<gfx::Rect> bounds = BoundsOf({Last()});
        ASSERT_TRUE(bounds);
        widths[dpi] = bounds->width();
    }
    EXPECT_NEAR(widths[72] / widths[96], 96.0 / 72.0, 0.05) << "fewer dots per inch make a larger drawing";
}

TEST_F(ImagePanelTest, EditImageReplacesTheSelectedBitmapOnly) {
    Make();
    AddRaster("R", CraftingUsage::printing, "picture-100x50.jpg");
    Select({"R"});
    InsertImageResult result;
    result.Type = InsertImageFileType::RASTERIMAGE;
    vm->EditImage(result);
    auto* raster = dynamic_cast<document::RasterImageElement*>(Named("R"));
    EXPECT_EQ(raster->ImageHeader(), "data:image/jpeg;base64,") << "no picture, no change";
    const QByteArray dot = ImageFile("dot-8x8.png");
    result.Image =
        gfx::Codec::decode(std::span(reinterpret_cast<const std::uint8_t*>(dot.constData()), std::size_t(dot.size())))
            .image;
    result.Type = InsertImageFileType::PNG;
    vm->EditImage(result);
    EXPECT_EQ(raster->WidthPx(), 100) << "only results for a raster element replace";
    result.Type = InsertImageFileType::RASTERIMAGE;
    vm->EditImage(result);
    raster = dynamic_cast<document::RasterImageElement*>(Named("R"));
    EXPECT_EQ(raster->WidthPx(), 8);
    EXPECT_EQ(raster->ImageData().rfind("iVBORw0KGgo", 0), 0u) << "PNG data (the element keeps its label)";
}
