// The project page's view model over the real navigation, catalogue, popups
// and alerts: opening, the material list, the memory of each material's
// settings, the popups' answers, zoom, help and closing.
#include "ProjectTestSupport.h"

#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/CraftingMaterialItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "pages/prepareproject/PrepareProjectViewModel.h"
#include "editor/prepare/ObjectListModel.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "shell/theme/AppColors.h"

#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using editor::CraftingMaterialItem;
using editor::MaterialSizeItem;

std::shared_ptr<document::ICraftingDocument> TwoColours() {
    return Design()
        .Piece(CraftingPathType::cut, kRed, {20, 20, 60, 60})
        .Piece(CraftingPathType::cut, kWhite, {100, 20, 140, 60})
        .PrintAndCut(kBlue, {40, 100, 120, 180}, {30, 90, 130, 190})
        .Doc();
}

QString Glyphs(const CraftingProjectMaterialItem& item) {
    QString glyphs;
    for (int slot = 0; slot < CraftingProjectMaterialItem::IconSlots; ++slot)
        glyphs += item.Icon(slot).isEmpty() ? QStringLiteral("-") : item.Icon(slot);
    return glyphs;
}

TEST_F(ProjectPageTest, OpeningFitsTheSizeToTheMatOrMachineAndSelectsTheFirstMaterial) {
    struct Case {
        std::optional<Size> machine;
        const char* mat;
        const char* size;
        float width, height;
        const char* expectedSize;
        float expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {Size::_12inch, "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, "12-inch-by-12-inch", 304.8f, 304.8f},
        {Size::_24inch, "24-inch-by-12-inch-portrait", "8-inch-by-8-inch", 203.2f, 203.2f, "8-inch-by-8-inch", 203.2f, 203.2f},
        {Size::_24inch, "24-inch-by-24", "12-inch-by-12-inch", 304.8f, 304.8f, "12-inch-by-12-inch", 304.8f, 304.8f},
        // Too large for the mat: the mat's size, named by a preset where one matches.
        {Size::_12inch, "12-inch-by-12-inch", "custom", 400, 300, "12-inch-by-12-inch", 304.8f, 304.8f},
        {Size::_24inch, "24-inch-by-12-inch-landscape", "custom", 700, 400, "custom", 609.6f, 304.8f},
        // Without a mat only the machine's width limits; the height stays.
        {Size::_12inch, "no-cutting-mat", "custom", 400, 300, "custom", 304.8f, 300},
        {std::nullopt, "no-cutting-mat", "custom", 400, 300, "custom", 304.8f, 300},
        {Size::_c16inch, "no-cutting-mat", "custom", 400, 300, "custom", 304.8f, 300},
        {Size::_24inch, "no-cutting-mat", "custom", 700, 900, "custom", 609.6f, 900},
        {Size::_24inch, "no-cutting-mat", "a3-portrait", 297, 420, "a3-portrait", 297, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mat) + " " + c.size + " " + std::to_string(c.width));
        ASSERT_NE(Open(TwoColours(), c.machine, c.mat, c.size, c.width, c.height), nullptr);
        ASSERT_NE(vm->SelectedMaterialSize(), nullptr);
        EXPECT_EQ(vm->SelectedMaterialSize()->Key(), c.expectedSize);
        EXPECT_FLOAT_EQ(vm->MaterialSizeWidthInMm(), c.expectedWidth);
        EXPECT_FLOAT_EQ(vm->MaterialSizeHeightInMm(), c.expectedHeight);
        EXPECT_EQ(vm->SelectedCraftingMat()->CraftingMat().Key(), c.mat);
    }

    // The starting switches, on the first material.
    EXPECT_TRUE(Material(0)->IsSelected());
    EXPECT_EQ(vm->SelectedMaterialColor(), QColor(255, 255, 255));
    EXPECT_EQ(vm->ArrangeCutPieces(), 1);
    EXPECT_TRUE(vm->MoveToTopSwitch());
    EXPECT_TRUE(vm->QuickWeld());
    EXPECT_FALSE(vm->ManualSwitch());
    EXPECT_FALSE(vm->FlipForReverseCutting());
    EXPECT_EQ(vm->DocumentType(), DocType::no_arrange_to_top);
    EXPECT_TRUE(vm->CanSendToCutter());
    EXPECT_FALSE(vm->CanPrint());
    EXPECT_EQ(vm->CraftingMachineSize(), Size::_24inch);
    harness->Screenshot("project-page-opened");
}

TEST_F(ProjectPageTest, WithoutAMachineTheNavigationFailsAndWithoutADocumentThePageStaysEmpty) {
    Start(Printer::PdfFile);
    NavigationParameters parameters;
    parameters.Add(QStringLiteral("OriginalCraftingDocument"), QVariant::fromValue(TwoColours()));
    const shell::NavigationResult result = harness->Navigate(QStringLiteral("CraftingProject"), parameters);
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.Exception, CraftingProjectViewModel::MissingMachineMessage);
    EXPECT_EQ(harness->Navigation().TopViewModel(), opener) << "nothing shown changed";

    ASSERT_NE(Open(nullptr, Size::_12inch), nullptr);
    EXPECT_TRUE(lastResult.Success);
    EXPECT_EQ(vm->Materials()->rowCount(), 0);
    EXPECT_EQ(vm->CurrentCraftingDocument(), nullptr);
    // The commands that need a document do nothing.
    vm->CutPiecesCommand(0);
    vm->OnManualSwitchToggled();
    EXPECT_TRUE(Run(vm->OnPrintCmd()).isEmpty());
    EXPECT_TRUE(vm->PrintElements().empty());
}

TEST_F(ProjectPageTest, MaterialListOrdersColoursAndShowsWhatEachMaterialIsFor) {
    const QString print(QChar(0xEA09)), pen(QChar(0xEA13)), deboss(QChar(0xEA38)), score(QChar(0xEA14)),
        engrave(QChar(0xEA37)), cut(QChar(0xEA0A)), perforated(QChar(0xEA0B));
    struct Expected {
        QColor colour;
        QString glyphs;  // slots 0-8, "-" for empty
        bool allForCutting, toPrint, toCutter;
    };
    struct Case {
        const char* name;
        std::shared_ptr<document::ICraftingDocument> doc;
        std::vector<Expected> materials;
    };
    const QColor white(255, 255, 255), red(200, 30, 30), blue(30, 60, 200);
    const Case cases[] = {
        {"white first, then print colours, then cut colours, each once", TwoColours(),
         {{white, cut + "--------", true, false, true},
          {blue, print + cut + "-------", false, true, true},
          {red, cut + "--------", true, false, true}}},
        {"print and cut on one material", Design().Piece(CraftingPathType::cut, kRed, {0, 0, 10, 10})
                                              .PrintAndCut(kRed, {20, 0, 30, 10}, {18, 0, 32, 12})
                                              .Doc(),
         {{red, print + cut + "-------", false, true, true}}},
        {"pen, score and perforated", Design().Piece(CraftingPathType::perforated_cut, kBlue, {0, 0, 10, 10})
                                          .Piece(CraftingPathType::score, kBlue, {20, 0, 30, 10})
                                          .Piece(CraftingPathType::pen, kBlue, {40, 0, 50, 10})
                                          .Doc(),
         {{blue, pen + score + perforated + "------", false, false, true}}},
        {"every kind on one material, images and lettering included",
         Design()
             .EveryToolKind(kWhite)
             .Png(0, 100)
             .Svg(100, 100)
             .Lettering(kRed, 0, 200)
             .Doc(),
         {{white, print + pen + deboss + score + engrave + cut + perforated + "--", false, true, true},
          {red, cut + "--------", true, false, true}}},
        {"guides make no material", Design().Piece(CraftingPathType::guide, kRed, {0, 0, 10, 10}).Doc(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.doc, Size::_12inch), nullptr);
        ASSERT_EQ(vm->Materials()->rowCount(), static_cast<int>(c.materials.size()));
        for (std::size_t i = 0; i < c.materials.size(); ++i) {
            const CraftingProjectMaterialItem& item = *Material(static_cast<int>(i));
            const Expected& e = c.materials[i];
            EXPECT_EQ(item.Index(), static_cast<int>(i) + 1);
            EXPECT_EQ(item.MaterialColor(), e.colour) << i;
            EXPECT_EQ(Glyphs(item), e.glyphs) << i;
            EXPECT_EQ(item.IsAllPathElementForCutting(), e.allForCutting) << i;
            EXPECT_EQ(item.ContainsPathsToPrint, e.toPrint) << i;
            EXPECT_EQ(item.ContainsPathsToSendToCutter, e.toCutter) << i;
        }
        if (std::string(c.name).starts_with("every"))
            harness->Screenshot("project-page-material-icons");
    }
}

TEST_F(ProjectPageTest, IconColourTurnsDarkAtAMeanOf128AndBelow) {
    struct Case {
        CraftingDocumentRGB colour;
        const char* key;
    };
    const Case cases[] = {{{200, 200, 200}, "LightPrimaryTextColor"},
                          {{128, 128, 128}, "DarkPrimaryTextColor"},
                          {{129, 128, 128}, "DarkPrimaryTextColor"},
                          {{129, 129, 129}, "LightPrimaryTextColor"},
                          {{0, 0, 0}, "DarkPrimaryTextColor"}};
    Design design;
    for (int i = 0; i < 5; ++i)
        design.Piece(CraftingPathType::cut, cases[i].colour, {10.f * i, 0, 10.f * i + 5, 5});
    ASSERT_NE(Open(design.Doc(), Size::_12inch), nullptr);
    ASSERT_EQ(vm->Materials()->rowCount(), 5);
    EXPECT_NE(shell::AppColors::GetColor("LightPrimaryTextColor"), shell::AppColors::GetColor("DarkPrimaryTextColor"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Material(i)->MaterialIconColor(), shell::AppColors::GetColor(cases[i].key)) << i;
}

TEST_F(ProjectPageTest, EachMaterialKeepsItsOwnSettings) {
    ASSERT_NE(Open(TwoColours(), Size::_24inch, "12-inch-by-12-inch", "12-inch-by-12-inch"), nullptr);
    // White: another mat, material and size from the popups' answers, rearranged by hand and flipped.
    vm->OnNavigatedTo({{"PrepareMatResultKey", QVariant::fromValue(editor::CraftingMatItem::FromDefinition(
                                                   *editor::CraftingMatItem::FindDefinition("24-inch-by-24"), nullptr))}});
    auto material = std::make_shared<CraftingMaterialItem>();
    material->SetKey(QStringLiteral("vinyl"));
    vm->OnNavigatedTo({{"PrepareMaterialResultKey", QVariant::fromValue(material)}});
    editor::CraftingMaterialColorSettings size{QStringLiteral("a4-landscape")};
    size.MaterialSizeWidthInMm = 297;
    size.MaterialSizeHeightInMm = 210;
    vm->OnNavigatedTo({{"PrepareMaterialSizeResultKey", QVariant::fromValue(size)}});
    vm->CutPiecesCommand(0);
    vm->OnManualSwitchToggled();
    vm->SetFlipForReverseCutting(true);
    vm->OnFlipForReverseCuttingToggled();

    struct Snapshot {
        QString mat, material, size;
        float width, height;
        int arrange;
        bool manual, flip;
        bool operator==(const Snapshot&) const = default;
    };
    auto snapshot = [&] {
        return Snapshot{vm->SelectedCraftingMat()->CraftingMat().Key(),
                        vm->SelectedCraftingMaterial() ? vm->SelectedCraftingMaterial()->Key() : QString(),
                        vm->SelectedMaterialSize()->Key(),
                        vm->MaterialSizeWidthInMm(),
                        vm->MaterialSizeHeightInMm(),
                        vm->ArrangeCutPieces(),
                        vm->ManualSwitch(),
                        vm->FlipForReverseCutting()};
    };
    const Snapshot white = snapshot();
    EXPECT_EQ(white, (Snapshot{"24-inch-by-24", "vinyl", "a4-landscape", 297, 210, 0, true, true}));

    // Blue starts from the default record: the opening choices, kept positions, no flip.
    vm->SelectItemCommand(Material(1));
    const QString firstMaterial = vm->CraftingMaterialItems()->itemAt<CraftingMaterialItem>(0)->Key();
    EXPECT_EQ(snapshot(), (Snapshot{"12-inch-by-12-inch", firstMaterial, "12-inch-by-12-inch", 304.8f, 304.8f, 1,
                                    false, false}));
    EXPECT_TRUE(vm->CanPrint());
    EXPECT_FALSE(vm->CanFlipForReverseCutting()) << "a material with print parts is not flipped";
    EXPECT_TRUE(vm->CanSendToCutter());

    vm->SelectItemCommand(Material(0));
    EXPECT_EQ(snapshot(), white);
    EXPECT_TRUE(Material(0)->IsSelected());
    EXPECT_FALSE(Material(1)->IsSelected());
    harness->Screenshot("project-page-white-restored");
}

TEST_F(ProjectPageTest, AMaterialCutFromTheBackTurnsTheFlipOnByItself) {
    ASSERT_NE(Open(TwoColours(), Size::_12inch), nullptr);
    const auto* reverse = [&]() -> CraftingMaterialItem* {
        for (int row = 0; row < vm->CraftingMaterialItems()->rowCount(); ++row) {
            auto* item = vm->CraftingMaterialItems()->itemAt<CraftingMaterialItem>(static_cast<std::size_t>(row));
            if (item->CutReverse == QLatin1String("yes"))
                return item;
        }
        return nullptr;
    }();
    ASSERT_NE(reverse, nullptr) << "the catalogue has a material cut from the back";
    auto answer = std::make_shared<CraftingMaterialItem>();
    answer->SetKey(reverse->Key());
    vm->OnNavigatedTo({{"PrepareMaterialResultKey", QVariant::fromValue(answer)}});
    EXPECT_EQ(vm->SelectedCraftingMaterial(), reverse);
    EXPECT_TRUE(vm->FlipForReverseCutting());
    EXPECT_TRUE(vm->FlipForReverseCuttingAutomaticallyEnabled());

    // The next material has no record: the default's material, no flip, not automatic.
    vm->SelectItemCommand(Material(2));
    EXPECT_FALSE(vm->FlipForReverseCutting());
    EXPECT_FALSE(vm->FlipForReverseCuttingAutomaticallyEnabled());
    vm->SelectItemCommand(Material(0));
    EXPECT_TRUE(vm->FlipForReverseCutting());
    EXPECT_TRUE(vm->FlipForReverseCuttingAutomaticallyEnabled());
}

TEST_F(ProjectPageTest, PopupsAnswerThroughTheNavigation) {
    ASSERT_NE(Open(TwoColours(), Size::_12inch), nullptr);
    Click("editMat");
    ASSERT_EQ(harness->Navigation().TopName(), "PrepareProjectMatPopUp");
    harness->Screenshot("project-page-mat-popup");
    const int zooms = vm->PreviewZoomCounter();
    Click("mat_2");
    Click("okButton");
    ASSERT_EQ(harness->Navigation().TopViewModel(), vm);
    EXPECT_EQ(vm->SelectedCraftingMat()->CraftingMat().Key(), "24-inch-by-12-inch-portrait");
    EXPECT_EQ(vm->CraftingMatImage(), "Mat_24x12_Pt");
    EXPECT_EQ(vm->CraftingMatIcon(), vm->SelectedCraftingMat()->CraftingMat().MatIcon());
    EXPECT_EQ(vm->PreviewZoomCounter(), zooms + 1);
    EXPECT_TRUE(vm->CanShowMatOptions());

    Later();
    Click("editMaterial");
    ASSERT_EQ(harness->Navigation().TopName(), "PrepareProjectMaterialOption");
    Click("material_2");
    harness->Screenshot("project-page-material-popup");
    auto* materialPopup = qobject_cast<editor::PrepareProjectViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_NE(materialPopup, nullptr);
    const QString chosen = materialPopup->SelectedCraftingMaterial()->Key();
    EXPECT_NE(chosen, vm->SelectedCraftingMaterial()->Key());
    Click("okButton");
    ASSERT_EQ(harness->Navigation().TopViewModel(), vm);
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), chosen);

    Later();
    Click("editSize");
    ASSERT_EQ(harness->Navigation().TopName(), "PrepareProjectMaterialSizePopUp");
    const auto* popup = harness->Navigation().TopViewModel();
    Click("presetSizes");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Find("row_2") != nullptr; }, 3000));
    harness->Settle();
    Click("row_2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Find("row_2") == nullptr; }, 3000));
    Click("okButton");
    ASSERT_EQ(harness->Navigation().TopViewModel(), vm);
    EXPECT_NE(harness->Navigation().TopViewModel(), popup);
    EXPECT_EQ(vm->SelectedMaterialSize()->Key(), "8-inch-by-8-inch");
    EXPECT_FLOAT_EQ(vm->MaterialSizeWidthInMm(), 203.2f);

    // A tap within a second of the last one opens nothing.
    Click("editSize");
    EXPECT_EQ(harness->Navigation().TopViewModel(), vm);
    harness->Screenshot("project-page-after-popups");
}

TEST_F(ProjectPageTest, ZoomToolbarAndCtrlWheelZoomOnEveryStep) {
    ASSERT_NE(Open(TwoColours(), Size::_12inch), nullptr);
    const int zooms = vm->PreviewZoomCounter();
    raised.clear();
    Click("zoom_ZoomIn");
    Click("zoom_ZoomIn");
    EXPECT_EQ(Count("ZoomByPercentage"), 2) << "raised although the value stayed";
    EXPECT_FLOAT_EQ(vm->ZoomByPercentage(), 110.0f);
    Click("zoom_ZoomOut");
    EXPECT_FLOAT_EQ(vm->ZoomByPercentage(), 90.90909f);
    Click("zoom_ZoomToCanvas");
    EXPECT_EQ(vm->PreviewZoomCounter(), zooms + 1);
    EXPECT_EQ(Count("ZoomByPercentage"), 3);

    auto wheel = [&](int delta) {
        const QPointF at(300, 300);
        QWheelEvent event(at, harness->Window().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&harness->Window(), &event);
    };
    raised.clear();
    QTest::keyPress(&harness->Window(), Qt::Key_Control);
    wheel(120);
    EXPECT_FLOAT_EQ(vm->ZoomByPercentage(), 110.0f);
    wheel(-120);
    EXPECT_FLOAT_EQ(vm->ZoomByPercentage(), 90.90909f);
    EXPECT_EQ(Count("ZoomByPercentage"), 2) << "one step, one notification";

    // Covered by a popup the page stops listening, and listens again on return.
    Later();
    Click("editMat");
    wheel(120);
    EXPECT_EQ(Count("ZoomByPercentage"), 2);
    harness->Click(harness->Find("cancelButton", harness->Find("PrepareProjectMatPopUp")));
    ASSERT_EQ(harness->Navigation().TopViewModel(), vm);
    wheel(120);
    EXPECT_EQ(Count("ZoomByPercentage"), 3) << "one subscription after the return";
    QTest::keyRelease(&harness->Window(), Qt::Key_Control);
}

TEST_F(ProjectPageTest, HelpModeShowsTopicsAndCloseGoesBack) {
    ASSERT_NE(Open(TwoColours(), Size::_12inch), nullptr);
    Click("helpSwitch");
    EXPECT_TRUE(vm->IsInHelpMode());
    harness->Screenshot("project-page-help-mode");
    vm->HelpCommand(QStringLiteral("helpid_crafting_project_button_print"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return help != nullptr; }, 3000));
    harness->Settle();
    EXPECT_EQ(help->lastParameters.GetValue<QString>("HelpButtonDialogIdUrlKey"), "helpid_crafting_project_button_print");
    EXPECT_FALSE(vm->IsInHelpMode());
    harness->Navigation().GoBackAsync({});
    ASSERT_EQ(harness->Navigation().TopViewModel(), vm);

    Later();
    vm->SetIsInHelpMode(true);
    vm->HelpCommand(QString::fromLatin1(shell::BindableBaseEx::ToggleHelpModeTopic));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm->IsInHelpMode(); }, 3000));
    vm->HelpCommand(QStringLiteral("helpid_crafting_project_button_print"));
    EXPECT_EQ(harness->Navigation().TopViewModel(), vm) << "help commands act only in help mode";

    log.clear();
    Click("cancelButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("Opener OnNavigatedTo"); }, 3000));
    EXPECT_EQ(harness->Navigation().TopViewModel(), opener);
}

} // namespace
