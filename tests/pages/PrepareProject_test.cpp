// The prepare-project popups' view model with the real catalogue and
// preferences, opened through the real navigation service from a recording
// opener, on stand-in layouts in an offscreen window.
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/prepare/PrepareProjectViewModel.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_TestPagesPlugin)

using editor::CraftingMaterialColorSettings;
using editor::CraftingMaterialItem;
using editor::CraftingMaterialItemPtr;
using editor::CraftingMatItem;
using editor::CraftingProjectMatItem;
using editor::PrepareProjectViewModel;
using shell::NavigationParameters;
using shell::ServiceRegistry;
using testing_support::QuickHarness;
using testpages::ProbeViewModel;
using Page = PrepareProjectViewModel::PrepareProjectPage;
using Size = cutter::CraftingMachineSize;

namespace {

const QString probes = QStringLiteral("Stitchwork.TestPages");
const char* const kPopups[] = {"PrepareProjectPopup", "PrepareProjectMatPopUp", "PrepareProjectMaterialOption",
                               "PrepareProjectMaterialSizePopUp"};

class PrepareProjectTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Opener", probes, "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<ProbeViewModel>("Opener", log);
            opener = vm.get();
            return vm;
        });
        table.page("HelpButtonDialog", probes, "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<ProbeViewModel>("Help", log);
            help = vm.get();
            return vm;
        });
        // The application's own factories, on a stand-in layout.
        const shell::NavigationTable app = app::MakeNavigationTable();
        for (const char* name : kPopups) {
            const auto* row = app.findPage(QString::fromLatin1(name));
            EXPECT_NE(row, nullptr) << name;
            EXPECT_EQ(row ? row->kind : shell::NavigationTable::Kind::Page, shell::NavigationTable::Kind::Popup) << name;
            table.popup(name, probes, "TestPrepareProjectPopup", row ? row->makeViewModel : nullptr);
        }
        table.navigationContainer();
        return table;
    }
    static void Register(ServiceRegistry& r, const QString&) {
        r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>([](ServiceRegistry& registry) {
            return std::make_shared<editor::CraftingMaterialsService>(registry.resolve<shell::IRemoteConfig>(),
                                                                      registry.resolve<shell::II18n>());
        });
    }

    void SetUp() override { ASSERT_TRUE(harness.Navigate("/Opener").Success); }

    PrepareProjectViewModel* Open(const char* name, const NavigationParameters& parameters = {}) {
        EXPECT_TRUE(harness.Navigate(QString::fromLatin1(name), parameters).Success) << name;
        log.clear();
        return qobject_cast<PrepareProjectViewModel*>(harness.Navigation().TopViewModel());
    }
    void Click(const char* objectName) { harness.Click(harness.Find(QString::fromLatin1(objectName))); }
    // The opener was revealed; its parameters are the popup's result.
    bool Returned() const { return log.contains("Opener OnNavigatedTo"); }
    bool WaitForReturn() { return QTest::qWaitFor([this] { return Returned(); }, 3000); }
    NavigationParameters Result() const { return opener->lastParameters; }

    static QVariant Machine(std::optional<Size> size) {
        auto machine = std::make_shared<cutter::CraftingMachinesItem>();
        machine->SetMachineSize(size);
        return QVariant::fromValue(machine);
    }
    static QVariant Settings(const char* mat, const char* size, float width = 0, float height = 0,
                             const char* material = nullptr) {
        CraftingMaterialColorSettings settings(QString::fromLatin1(size));
        settings.CraftingMat = QString::fromLatin1(mat);
        settings.MaterialSizeWidthInMm = width;
        settings.MaterialSizeHeightInMm = height;
        if (material)
            settings.MaterialKey = QString::fromLatin1(material);
        return QVariant::fromValue(settings);
    }
    static QVariant Material(const char* key) {
        auto item = std::make_shared<CraftingMaterialItem>();
        item->SetKey(QString::fromLatin1(key));
        return QVariant::fromValue(item);
    }
    static QStringList Keys(const editor::ObjectListModel& list) {
        QStringList keys;
        for (int row = 0; row < list.rowCount(); ++row) {
            if (auto* mat = qobject_cast<CraftingProjectMatItem*>(list.at(row)))
                keys << mat->CraftingMat().Key();
            else if (auto* material = qobject_cast<CraftingMaterialItem*>(list.at(row)))
                keys << material->Key();
        }
        return keys;
    }
    static QStringList Selected(const editor::ObjectListModel& list) {
        QStringList keys;
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.at(row)->property("IsSelected").toBool())
                keys << Keys(list)[row];
        }
        return keys;
    }

    QStringList log;
    ProbeViewModel* opener = nullptr;
    ProbeViewModel* help = nullptr;
    QuickHarness harness{MakeTable(), Register, {800, 800}};
};

const QStringList kAllMats{"no-cutting-mat", "12-inch-by-12-inch", "24-inch-by-12-inch-portrait",
                           "24-inch-by-12-inch-landscape", "24-inch-by-24"};

TEST_F(PrepareProjectTest, TwoStepPopupHandsBackMatMaterialAndSize) {
    auto* vm = Open("PrepareProjectPopup", {{"CraftingMachineKey", Machine(Size::_24inch)},
                                            {"CraftingMaterialColorSettings", Settings("24-inch-by-24", "a4-portrait")}});
    ASSERT_NE(vm, nullptr);
    harness.Screenshot("prepare-project-mat-step");
    EXPECT_EQ(vm->VisiblePage(), Page::Mat);
    EXPECT_EQ(Selected(*vm->CraftingMatItems()), QStringList{"24-inch-by-12-inch-landscape"});
    Click("mat_4");
    EXPECT_EQ(vm->CraftingProjectMat(), "24\" x 24\"");
    EXPECT_EQ(vm->CraftingProjectMatIcon(), QString(QChar(0xEA1B)));
    Click("next");
    EXPECT_EQ(vm->VisiblePage(), Page::MaterialType);
    EXPECT_TRUE(vm->CanEditMatPage());
    EXPECT_EQ(vm->NextButtonText(), "Continue");
    Click("material_3");
    harness.Screenshot("prepare-project-material-step");
    Click("next");
    ASSERT_TRUE(WaitForReturn());
    const auto result = Result().GetValue<CraftingMaterialColorSettings>(PrepareProjectViewModel::ProjectResultKey);
    EXPECT_EQ(result.CraftingMat, "24-inch-by-24");
    EXPECT_EQ(result.MaterialKey, "quilting-cotton");
    EXPECT_EQ(result.MaterialSize, "a4-portrait");
    EXPECT_EQ(result.MaterialSizeWidthInMm, 210.f);
    EXPECT_EQ(result.MaterialSizeHeightInMm, 297.f);
    // The rest at a new record's values.
    EXPECT_EQ(result.ArrangeCutPieces, -1);
    EXPECT_TRUE(result.QuickWeld);
    EXPECT_TRUE(result.CraftingMatIcon.isNull());
}

TEST_F(PrepareProjectTest, SinglePopupsHandBackTheirChoice) {
    auto* mat = Open("PrepareProjectMatPopUp", {{"CraftingMachineKey", Machine(Size::_12inch)},
                                                {"CraftingMaterialColorSettings", Settings("24-inch-by-24", "custom")}});
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(Keys(*mat->CraftingMatItems()), (QStringList{"no-cutting-mat", "12-inch-by-12-inch",
                                                           "24-inch-by-12-inch-portrait"}));
    Click("mat_2");
    harness.Screenshot("prepare-project-mat-popup");
    Click("applyMat");
    ASSERT_TRUE(Returned());
    const auto chosen = Result().GetValue<CraftingMatItem>(PrepareProjectViewModel::MatResultKey);
    EXPECT_EQ(chosen.Key(), "24-inch-by-12-inch-portrait");
    EXPECT_EQ(chosen.MatImage(), "Mat_24x12_Pt");
    EXPECT_EQ(chosen.HeightInMm(), 609.6f);
    EXPECT_EQ(chosen.Text(), "24\" x 12\" Portrait");

    auto* material = Open("PrepareProjectMaterialOption", {{"CraftingMaterialItem", Material("vinyl")}});
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->VisiblePage(), Page::MaterialType);
    EXPECT_FALSE(material->IsBackButtonVisible());
    EXPECT_EQ(material->NextButtonText(), "Next");
    ASSERT_NE(material->SelectedCraftingMaterial(), nullptr);
    EXPECT_EQ(material->SelectedCraftingMaterial()->Key(), "vinyl");
    EXPECT_EQ(material->Bookmark(), material->SelectedCraftingMaterial());
    EXPECT_EQ(Selected(*material->CraftingMaterialItems()), QStringList{"vinyl"});
    Click("material_1");
    Click("applyMaterial");
    ASSERT_TRUE(Returned());
    const auto item = Result().GetValue<CraftingMaterialItemPtr>(PrepareProjectViewModel::MaterialResultKey);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Key(), "custom-deep-cut-blade");
    EXPECT_EQ(item->Text(), "Custom - Deep Cut Blade");

    auto* size = Open("PrepareProjectMaterialSizePopUp", {{"CraftingMaterialColorSettings", Settings("x", "a4-portrait")}});
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->SelectedMaterialSize()->Key(), "a4-portrait");
    EXPECT_EQ(size->MaterialSizeWidthInMm(), 210.f);
    harness.Click(harness.Find("width"));
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    harness.Type("300");
    QTest::keyClick(&harness.Window(), Qt::Key_Tab);
    harness.Settle();
    EXPECT_EQ(size->MaterialSizeWidthInMm(), 300.f);
    EXPECT_EQ(size->SelectedMaterialSize()->Key(), "custom");
    harness.Screenshot("prepare-project-size-popup");
    Click("applySize");
    ASSERT_TRUE(Returned());
    const auto sized = Result().GetValue<CraftingMaterialColorSettings>(PrepareProjectViewModel::MaterialSizeResultKey);
    EXPECT_EQ(sized.MaterialSize, "custom");
    EXPECT_EQ(sized.MaterialSizeWidthInMm, 300.f);
    EXPECT_EQ(sized.MaterialSizeHeightInMm, 297.f);
    EXPECT_EQ(sized.CraftingMat, "12-inch-by-12-inch");
}

TEST_F(PrepareProjectTest, BackAndCloseOfTheTwoStepPopup) {
    auto* vm = Open("PrepareProjectPopup");
    ASSERT_NE(vm, nullptr);
    EXPECT_TRUE(harness.Find("cancel")->isVisible());
    EXPECT_FALSE(harness.Find("back")->isVisible());
    Click("next");
    Click("material_5");
    EXPECT_TRUE(harness.Find("back")->isVisible());
    EXPECT_FALSE(harness.Find("cancel")->isVisible());
    Click("back");
    EXPECT_EQ(vm->VisiblePage(), Page::Mat);
    EXPECT_FALSE(vm->IsBackButtonVisible());
    EXPECT_EQ(vm->NextButtonText(), "Next");
    EXPECT_FALSE(Returned());
    // Forward again: the material chosen before is still chosen.
    Click("next");
    EXPECT_EQ(vm->NextButtonText(), "Continue");
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), "light-fabrics");
    Click("back");
    Click("cancel");
    ASSERT_TRUE(Returned());
    EXPECT_EQ(Result().Count(), 0);
    EXPECT_EQ(harness.Navigation().TopName(), "Opener");
}

TEST_F(PrepareProjectTest, TwoApplyPressesWithinTheDelayGiveOneResult) {
    auto* vm = Open("PrepareProjectPopup");
    ASSERT_NE(vm, nullptr);
    Click("next");
    Click("next");
    Click("next");
    EXPECT_FALSE(Returned()) << "the result waits for the delay";
    ASSERT_TRUE(WaitForReturn());
    QTest::qWait(PrepareProjectViewModel::ApplyDelayMilliseconds + 200);
    EXPECT_EQ(log.count("Opener OnNavigatedTo"), 1);
    EXPECT_EQ(harness.Navigation().TopName(), "Opener");
}

TEST_F(PrepareProjectTest, MatsAndStartingMatPerMachine) {
    struct Case {
        const char* what;
        QVariant machine;
        QStringList mats;
        const char* start;
    };
    const Case cases[] = {
        {"no machine", {}, kAllMats, "12-inch-by-12-inch"},
        {"a machine of unknown size", Machine(std::nullopt), kAllMats, "12-inch-by-12-inch"},
        {"unknown", Machine(Size::unknown), kAllMats, "12-inch-by-12-inch"},
        {"12 inch", Machine(Size::_12inch), kAllMats.mid(0, 3), "12-inch-by-12-inch"},
        {"24 inch", Machine(Size::_24inch), kAllMats, "24-inch-by-12-inch-landscape"},
        {"16 inch", Machine(Size::_c16inch), {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The caller's record asks for the 24 x 24 mat; the popup starts on the machine's default.
        const QVariant settings = Settings("24-inch-by-24", "12-inch-by-12-inch");
        NavigationParameters parameters{{"CraftingMaterialColorSettings", settings}};
        if (c.machine.isValid())
            parameters.Add("CraftingMachineKey", c.machine);
        auto* vm = Open("PrepareProjectPopup", parameters);
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(Keys(*vm->CraftingMatItems()), c.mats);
        EXPECT_EQ(Selected(*vm->CraftingMatItems()), c.start ? QStringList{c.start} : QStringList{});
        EXPECT_EQ(vm->SelectedCraftingMat() ? vm->SelectedCraftingMat()->CraftingMat().Key() : QString(),
                  QString::fromLatin1(c.start));
        EXPECT_EQ(vm->CanChooseNextPage(), c.start != nullptr);
        EXPECT_EQ(vm->NoMatForMachineText().isEmpty(), c.start != nullptr);
        if (!c.start) {
            harness.Screenshot("prepare-project-no-mat");
            EXPECT_EQ(vm->NoMatForMachineText(), "No cutting mat fits this machine.");
            EXPECT_FALSE(harness.Find("next")->isEnabled());
            EXPECT_FALSE(harness.Find("applyMat")->isEnabled());
            // Pressed anyway, nothing moves and nothing comes back.
            vm->ApplyPrepareProjectCommand();
            vm->ApplyMatOnProject();
            EXPECT_EQ(vm->VisiblePage(), Page::Mat);
        }
        Click("cancel");
        ASSERT_TRUE(Returned());
        EXPECT_EQ(Result().Count(), 0);
        EXPECT_EQ(settings.value<CraftingMaterialColorSettings>().CraftingMat, "24-inch-by-24");
        EXPECT_EQ(parameters.GetValue<CraftingMaterialColorSettings>("CraftingMaterialColorSettings").CraftingMat,
                  "24-inch-by-24");
    }
}

TEST_F(PrepareProjectTest, MetricTextsFollowTheUnits) {
    struct Case {
        const char* units;
        bool metric;
    };
    const Case cases[] = {{nullptr, true}, {"mm", true}, {"inch", false}, {"cm", false}};
    auto preferences = harness.Registry().resolve<core::IPreferences>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units ? c.units : "absent");
        if (c.units)
            preferences->Set("Units", c.units);
        auto* vm = Open("PrepareProjectMatPopUp");
        ASSERT_NE(vm, nullptr);
        QStringList texts;
        for (int row = 0; row < vm->CraftingMatItems()->rowCount(); ++row)
            texts << qobject_cast<CraftingProjectMatItem*>(vm->CraftingMatItems()->at(row))->MetricText();
        const QStringList metric{"", "(305 x 305mm)", "(610 x 305mm)", "(305 x 610mm)", "(610 x 610mm)"};
        EXPECT_EQ(texts, c.metric ? metric : QStringList(5, QString()));
        EXPECT_EQ(vm->MeasurementUnits(),
                  c.metric ? shell::MeasurementUnitsEnum::Metric : shell::MeasurementUnitsEnum::Imperial);
        if (c.units && QByteArray(c.units) == "inch")
            harness.Screenshot("prepare-project-mats-inch");
        Click("cancel");
    }
}

TEST_F(PrepareProjectTest, FamilyFilterSearchAndEmptyResults) {
    auto* vm = Open("PrepareProjectPopup");
    ASSERT_NE(vm, nullptr);
    Click("next");
    const auto families = vm->MaterialItems()->items();
    QStringList familyKeys;
    for (const auto& family : families)
        familyKeys << family.Key;
    EXPECT_EQ(familyKeys, (QStringList{"all", "custom-setting", "fabric", "vinyl", "paper", "other"}));
    EXPECT_EQ(families[0].Text, "All Materials");
    EXPECT_EQ(families[4].Text, "Paper");
    EXPECT_EQ(vm->CraftingMaterialItems()->rowCount(), 38);
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), "custom-basic-blade");

    // A family that drops the chosen material chooses its first.
    vm->SetSelectedMaterial(families[4]);
    vm->SelectedMaterialChanged();
    EXPECT_EQ(vm->CraftingMaterialItems()->rowCount(), 10);
    EXPECT_EQ(Selected(*vm->CraftingMaterialItems()), QStringList{"cardstock-glitter"});
    EXPECT_EQ(vm->Bookmark()->Key(), "cardstock-glitter");

    // Searching resets the family and ignores case.
    harness.Click(harness.Find("search"));
    harness.Type("VINYL");
    EXPECT_EQ(vm->SelectedMaterial().Key, "all");
    EXPECT_FALSE(vm->CanChangeMaterialType());
    EXPECT_FALSE(harness.Find("families")->isEnabled());
    EXPECT_EQ(Keys(*vm->CraftingMaterialItems()),
              (QStringList{"heat-transfer-vinyl-glitter", "heat-transfer-vinyl", "vinyl-glitter", "vinyl"}));
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), "heat-transfer-vinyl-glitter");
    harness.Screenshot("prepare-project-search");

    // Nothing matches: no selection, Next disabled.
    harness.Type("zz");
    EXPECT_EQ(vm->CraftingMaterialItems()->rowCount(), 0);
    EXPECT_EQ(vm->SelectedCraftingMaterial(), nullptr);
    EXPECT_EQ(vm->Bookmark(), nullptr);
    EXPECT_FALSE(vm->CanChooseNextPage());
    EXPECT_FALSE(harness.Find("next")->isEnabled());
    EXPECT_TRUE(harness.Find("noMaterial")->isVisible());
    harness.Screenshot("prepare-project-search-nothing");

    // Cleared: everything again, the first chosen.
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&harness.Window(), Qt::Key_Backspace);
    harness.Settle();
    EXPECT_TRUE(vm->MaterialSearchText().isEmpty());
    EXPECT_TRUE(vm->CanChangeMaterialType());
    EXPECT_EQ(vm->CraftingMaterialItems()->rowCount(), 38);
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), "custom-basic-blade");
    EXPECT_TRUE(harness.Find("next")->isEnabled());
}

TEST_F(PrepareProjectTest, PreselectedMaterialLostUnderAFilter) {
    auto* vm = Open("PrepareProjectMaterialOption", {{"CraftingMaterialItem", Material("foam")}});
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), "foam");
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Text(), "Foam");
    vm->SetSelectedMaterial(vm->MaterialItems()->items()[2]);
    vm->SelectedMaterialChanged();
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), "quilting-cotton");
    // A material the catalogue does not hold starts on the first.
    Click("cancel");
    auto* unknown = Open("PrepareProjectMaterialOption", {{"CraftingMaterialItem", Material("no-such-material")}});
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->SelectedCraftingMaterial()->Key(), "custom-basic-blade");
}

TEST_F(PrepareProjectTest, TypedSizesAgainstPresets) {
    auto* vm = Open("PrepareProjectMaterialSizePopUp");
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->SelectedMaterialSize()->Key(), "12-inch-by-12-inch");
    EXPECT_EQ(vm->MaterialSizeItems()->rowCount(), 12);
    EXPECT_EQ(vm->CustomPresetMaterialSize()->Key(), "custom");
    struct Case {
        float width;
        float height;
        const char* preset;
    };
    const Case cases[] = {
        {210, 297, "a4-portrait"},       {297, 210, "a4-landscape"},       {304.8f, 304.8f, "12-inch-by-12-inch"},
        {215.9f, 279.4f, "letter-portrait"}, {300, 300, "custom"},        {210.1f, 297, "custom"},
        {-1, -1, "custom"},
    };
    for (const auto& c : cases) {
        vm->SetMaterialSizeWidthInMm(c.width);
        vm->OnMaterialSizeWidthChanged();
        vm->SetMaterialSizeHeightInMm(c.height);
        vm->OnMaterialSizeHeightChanged();
        EXPECT_EQ(vm->SelectedMaterialSize()->Key(), QString::fromLatin1(c.preset)) << c.width << " x " << c.height;
    }
    // Choosing "custom" keeps the typed size; a preset brings its own.
    vm->SetMaterialSizeWidthInMm(300);
    vm->SetMaterialSizeHeightInMm(300);
    vm->SetSelectedMaterialSize(vm->CustomPresetMaterialSize());
    vm->MaterialSizeChanged();
    EXPECT_EQ(vm->MaterialSizeWidthInMm(), 300.f);
    EXPECT_EQ(vm->MaterialSizeHeightInMm(), 300.f);
    vm->SetSelectedMaterialSize(qobject_cast<editor::MaterialSizeItem*>(vm->MaterialSizeItems()->at(7)));
    vm->MaterialSizeChanged();
    EXPECT_EQ(vm->MaterialSizeWidthInMm(), 420.f);
    EXPECT_EQ(vm->MaterialSizeHeightInMm(), 297.f);
    Click("cancel");

    // A custom size keeps the record's own; an unknown key is taken as custom.
    for (const char* key : {"custom", "b5-portrait"}) {
        auto* typed = Open("PrepareProjectMaterialSizePopUp",
                           {{"CraftingMaterialColorSettings", Settings("12-inch-by-12-inch", key, 123.5f, 77)}});
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->SelectedMaterialSize()->Key(), "custom") << key;
        EXPECT_EQ(typed->MaterialSizeWidthInMm(), 123.5f) << key;
        EXPECT_EQ(typed->MaterialSizeHeightInMm(), 77.f) << key;
        Click("cancel");
    }
}

TEST_F(PrepareProjectTest, HelpModeShowsTopicsInsteadOfActing) {
    auto* vm = Open("PrepareProjectPopup");
    ASSERT_NE(vm, nullptr);
    const QString topic = QStringLiteral("helpid_crafting_machine_prepare_project_popup_next_button");
    vm->HelpCommand(topic);
    EXPECT_EQ(help, nullptr) << "help commands do nothing outside help mode";
    Click("help");
    EXPECT_TRUE(vm->IsInHelpMode());
    harness.Screenshot("prepare-project-help-mode");
    vm->HelpCommand(topic);
    ASSERT_TRUE(QTest::qWaitFor([this] { return help != nullptr; }, 3000));
    EXPECT_FALSE(vm->IsInHelpMode());
    EXPECT_EQ(help->lastParameters.GetValue<QString>("HelpButtonDialogIdUrlKey"), topic);
}

} // namespace
