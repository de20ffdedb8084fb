// The prepare-project popups on their real layouts, with the real view model,
// catalogue and preferences, opened through the real navigation service from a
// recording opener in an offscreen window and driven by clicks and keys.
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "ThemeShots.h"

#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "pages/prepareproject/PrepareProjectViewModel.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/theme/AppColors.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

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
using ProjectPage = PrepareProjectViewModel::PrepareProjectPage;
using Size = cutter::CraftingMachineSize;

namespace {

const QString prepareProbes = QStringLiteral("Stitchwork.TestPages");
const char* const kPopups[] = {"PrepareProjectPopup", "PrepareProjectMatPopUp", "PrepareProjectMaterialOption",
                               "PrepareProjectMaterialSizePopUp"};

class PrepareProjectTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Opener", prepareProbes, "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<ProbeViewModel>("Opener", log);
            opener = vm.get();
            return vm;
        });
        table.page("HelpButtonDialog", prepareProbes, "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<ProbeViewModel>("Help", log);
            help = vm.get();
            return vm;
        });
        // The application's own rows: the four popups and the drop-downs' list.
        const shell::NavigationTable app = app::MakeNavigationTable();
        for (const char* name : kPopups) {
            const auto* row = app.findPage(QString::fromLatin1(name));
            EXPECT_NE(row, nullptr) << name;
            EXPECT_EQ(row ? row->kind : shell::NavigationTable::Kind::Page, shell::NavigationTable::Kind::Popup) << name;
            if (row)
                table.popup(name, row->module, row->type, row->makeViewModel);
        }
        if (const auto* picker = app.findDialog(QStringLiteral("PickerDialog")))
            table.dialog(picker->name, picker->module, picker->type, picker->makeViewModel);
        table.navigationContainer();
        return table;
    }
    static void Register(ServiceRegistry& r, const QString&) {
        r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>([](ServiceRegistry& registry) {
            return std::make_shared<editor::CraftingMaterialsService>(registry.resolve<shell::IRemoteConfig>(),
                                                                      registry.resolve<shell::II18n>());
        });
    }

    void SetUp() override {
        harness.SetLanguage("en");
        ASSERT_TRUE(harness.Navigate("/Opener").Success);
    }

    PrepareProjectViewModel* Open(const char* name, const NavigationParameters& parameters = {}) {
        EXPECT_TRUE(harness.Navigate(QString::fromLatin1(name), parameters).Success) << name;
        log.clear();
        return qobject_cast<PrepareProjectViewModel*>(harness.Navigation().TopViewModel());
    }
    QQuickItem* Find(const QString& objectName) const { return harness.Find(objectName); }
    void Click(const QString& objectName) {
        QQuickItem* item = Find(objectName);
        ASSERT_NE(item, nullptr) << objectName.toStdString();
        harness.Click(item);
    }
    bool Shown(const QString& objectName) const {
        QQuickItem* item = Find(objectName);
        return item && item->isVisible();
    }
    QString Text(const QString& objectName) const {
        QQuickItem* item = Find(objectName);
        return item ? item->property("text").toString() : QString();
    }
    // The opener was revealed; its parameters are the popup's result.
    bool Returned() const { return log.contains("Opener OnNavigatedTo"); }
    bool WaitForReturn() { return QTest::qWaitFor([this] { return Returned(); }, 3000); }
    NavigationParameters Result() const { return opener->lastParameters; }

    // The popup in both themes, in a wide and a tall window.
    void Shots(const QString& name) { theme_shots::ShotsInBothThemes(harness, name); }
    // Types into the entry of a search box or number input, replacing its text.
    void TypeInto(const QString& input, const char* entryName, const QString& text, Qt::Key commit = Qt::Key_unknown) {
        QQuickItem* entry = harness.Find(QString::fromLatin1(entryName), Find(input));
        ASSERT_NE(entry, nullptr) << input.toStdString();
        harness.Click(entry);
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&harness.Window(), Qt::Key_Backspace);
        harness.Type(text);
        if (commit != Qt::Key_unknown)
            QTest::keyClick(&harness.Window(), commit);
        harness.Settle();
    }
    // Picks a row of a drop-down's list; taps within a second count as one.
    void Pick(const QString& picker, int row) {
        QTest::qWait(1100);
        Click(picker);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find(QStringLiteral("row_%1").arg(row)) != nullptr; }, 3000));
        harness.Settle();
        Click(QStringLiteral("row_%1").arg(row));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find(QStringLiteral("row_0")) == nullptr; }, 3000));
        harness.Settle();
    }
    // The list row is wholly inside the list's visible area.
    bool InView(const QString& rowName) const {
        auto* list = qobject_cast<QQuickItem*>(Find("materialList"));
        QQuickItem* row = Find(rowName);
        if (!list || !row)
            return false;
        const QRectF inList = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
        return inList.top() >= 0 && inList.bottom() <= list->height();
    }

    static QVariant Machine(std::optional<Size> size) {
        auto machine = std::make_shared<cutter::CraftingMachinesItem>();
        machine->SetMachineSize(size);
        return QVariant::fromValue(machine);
    }
    static QVariant Settings(const char* mat, const char* size, float width = 0, float height = 0) {
        CraftingMaterialColorSettings settings(QString::fromLatin1(size));
        settings.CraftingMat = QString::fromLatin1(mat);
        settings.MaterialSizeWidthInMm = width;
        settings.MaterialSizeHeightInMm = height;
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

    QStringList log;
    ProbeViewModel* opener = nullptr;
    ProbeViewModel* help = nullptr;
    QuickHarness harness{MakeTable(), Register, {1280, 800}};
};

QColor ThemeColour(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }

const QString kRadioOff = QString(QChar(0xE985));
const QString kRadioOn = QString(QChar(0xE986));

TEST_F(PrepareProjectTest, MatRowsAndNextPerCutter) {
    struct Case {
        const char* what;
        Size size;
        QStringList names;
        int selected;
    };
    const Case cases[] = {
        {"12-inch", Size::_12inch, {"No cutting mat", "12\" x 12\"", "24\" x 12\" Portrait"}, 1},
        {"24-inch", Size::_24inch,
         {"No cutting mat", "12\" x 12\"", "24\" x 12\" Portrait", "12\" x 24\" Landscape", "24\" x 24\""}, 3},
        {"16-inch", Size::_c16inch, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* vm = Open("PrepareProjectPopup", {{"CraftingMachineKey", Machine(c.size)},
                                                {"CraftingMaterialColorSettings", Settings("24-inch-by-24", "a4-portrait")}});
        ASSERT_NE(vm, nullptr);
        EXPECT_TRUE(Shown("PrepareProjectMat"));
        EXPECT_FALSE(Shown("PrepareProjectMaterialType"));
        QStringList names;
        for (int row = 0; Find(QStringLiteral("mat_%1").arg(row)); ++row) {
            QQuickItem* mat = Find(QStringLiteral("mat_%1").arg(row));
            EXPECT_EQ(mat->height(), 44);
            names << harness.Find("matName", mat)->property("text").toString();
            EXPECT_EQ(harness.Find("radio", mat)->property("text").toString(), row == c.selected ? kRadioOn : kRadioOff);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Find("nextButton")->isEnabled(), c.selected >= 0);
        EXPECT_EQ(Shown("noMatForMachine"), c.selected < 0);
        if (c.selected < 0) {
            EXPECT_EQ(Text("noMatForMachine"), "No cutting mat fits this machine.");
            EXPECT_EQ(Find("nextButton")->property("backgroundColor").value<QColor>(),
                      ThemeColour("PanelButtonPressedInactiveBackground"));
            Click("nextButton");
            EXPECT_EQ(vm->VisiblePage(), ProjectPage::Mat);
            Shots("prepare-project-no-mat");
        } else if (c.size == Size::_24inch) {
            Shots("prepare-project-mat-step");
        }
        Click("cancelButton");
        ASSERT_TRUE(Returned());
        EXPECT_EQ(Result().Count(), 0);
    }
}

TEST_F(PrepareProjectTest, TwoStepsByClicksOnly) {
    auto* vm = Open("PrepareProjectPopup", {{"CraftingMachineKey", Machine(Size::_24inch)},
                                            {"CraftingMaterialColorSettings", Settings("24-inch-by-24", "a4-portrait")}});
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Text("title"), "Prepare Project");
    EXPECT_EQ(Text("nextButton"), "Next");
    // A tap on the gap between the mark and the name chooses the row too.
    QQuickItem* last = Find("mat_4");
    harness.ClickAt(last->mapToScene({36, 22}));
    EXPECT_EQ(harness.Find("radio", last)->property("text").toString(), kRadioOn);
    EXPECT_EQ(harness.Find("radio", Find("mat_3"))->property("text").toString(), kRadioOff);
    EXPECT_EQ(harness.Find("matName", last)->property("color").value<QColor>(),
              ThemeColour("EmbroideryHighlightColor"));

    Click("nextButton");
    EXPECT_TRUE(Shown("PrepareProjectMaterialType"));
    EXPECT_FALSE(Shown("PrepareProjectMat"));
    EXPECT_EQ(Text("title"), "Prepare Project");
    EXPECT_EQ(Text("nextButton"), "Continue");
    EXPECT_TRUE(Shown("backButton"));
    EXPECT_FALSE(Shown("cancelButton"));
    Shots("prepare-project-material-step");

    Click("backButton");
    EXPECT_TRUE(Shown("PrepareProjectMat"));
    EXPECT_TRUE(Shown("cancelButton"));
    EXPECT_FALSE(Shown("backButton"));
    EXPECT_EQ(Text("nextButton"), "Next");
    EXPECT_FALSE(Returned());
    Click("nextButton");

    // The paper family, then a search matching nothing.
    Pick("materialFamilies", 4);
    EXPECT_EQ(vm->SelectedMaterial().Key, "paper");
    EXPECT_EQ(Text("SelectedItemLabel"), "Paper");
    EXPECT_EQ(vm->CraftingMaterialItems()->rowCount(), 10);
    TypeInto("MaterialSearch", "EntryControl", "zz");
    EXPECT_EQ(vm->MaterialSearchText(), "zz");
    EXPECT_EQ(vm->CraftingMaterialItems()->rowCount(), 0);
    EXPECT_FALSE(Find("materialFamilies")->isEnabled());
    EXPECT_TRUE(Shown("noMatchingMaterial"));
    EXPECT_EQ(Text("noMatchingMaterial"), "No matching materials found.");
    EXPECT_FALSE(Find("nextButton")->isEnabled());
    EXPECT_EQ(Find("nextButton")->property("textColor").value<QColor>(),
              ThemeColour("PanelButtonInactiveText"));
    Shots("prepare-project-no-match");

    // Cleared with the box's own button: everything again, the first chosen.
    Click("ClearImageControl");
    EXPECT_TRUE(vm->MaterialSearchText().isEmpty());
    EXPECT_EQ(vm->CraftingMaterialItems()->rowCount(), 38);
    EXPECT_FALSE(Shown("noMatchingMaterial"));
    EXPECT_TRUE(Find("nextButton")->isEnabled());
    Click("material_2");
    const QString chosen = vm->SelectedCraftingMaterial()->Key();
    EXPECT_EQ(Keys(*vm->CraftingMaterialItems()).at(2), chosen);

    // Two quick presses: one result, after the delay.
    Click("nextButton");
    Click("nextButton");
    EXPECT_FALSE(Returned()) << "the result waits for the delay";
    ASSERT_TRUE(WaitForReturn());
    QTest::qWait(PrepareProjectViewModel::ApplyDelayMilliseconds + 200);
    EXPECT_EQ(log.count("Opener OnNavigatedTo"), 1);
    const auto result = Result().GetValue<CraftingMaterialColorSettings>(PrepareProjectViewModel::ProjectResultKey);
    EXPECT_EQ(result.CraftingMat, "24-inch-by-24");
    EXPECT_EQ(result.MaterialKey, chosen);
    EXPECT_EQ(result.MaterialSize, "a4-portrait");
}

TEST_F(PrepareProjectTest, MatPopupHandsBackTheTappedMatOrNothing) {
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "OK" : "Cancel");
        auto* vm = Open("PrepareProjectMatPopUp", {{"CraftingMachineKey", Machine(Size::_12inch)},
                                                   {"CraftingMaterialColorSettings", Settings("24-inch-by-24", "custom")}});
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(Text("title"), "Mat");
        EXPECT_EQ(Find("mat_3"), nullptr) << "wider mats do not fit the 12-inch cutter";
        Click("mat_2");
        if (apply)
            Shots("prepare-project-mat-popup");
        Click(apply ? "okButton" : "cancelButton");
        ASSERT_TRUE(Returned());
        if (!apply) {
            EXPECT_EQ(Result().Count(), 0);
            continue;
        }
        const auto chosen = Result().GetValue<CraftingMatItem>(PrepareProjectViewModel::MatResultKey);
        EXPECT_EQ(chosen.Key(), "24-inch-by-12-inch-portrait");
        EXPECT_EQ(chosen.HeightInMm(), 609.6f);
    }
    // No mat fits: OK cannot be pressed, Cancel still closes.
    auto* none = Open("PrepareProjectMatPopUp", {{"CraftingMachineKey", Machine(Size::_c16inch)}});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(Shown("noMatForMachine"));
    EXPECT_FALSE(Find("okButton")->isEnabled());
    Click("okButton");
    EXPECT_FALSE(Returned());
    Click("cancelButton");
    ASSERT_TRUE(Returned());
    EXPECT_EQ(Result().Count(), 0);
}

TEST_F(PrepareProjectTest, MaterialPopupShowsItsBookmarkAndHandsBackTheTappedMaterial) {
    auto* vm = Open("PrepareProjectMaterialOption", {{"CraftingMaterialItem", Material("vinyl")}});
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Text("title"), "Material");
    const int bookmark = vm->CraftingMaterialItems()->indexOf(vm->Bookmark());
    ASSERT_GT(bookmark, 10) << "far enough down to need a scroll";
    // The list may take its final height after its rows: the bookmark is brought into view again then.
    // Scrolled means away from the list's top (a list view's origin moves as it jumps, so contentY alone says nothing).
    const auto scrolled = [&] {
        QQuickItem* list = Find("materialList");
        return list->property("contentY").toDouble() - list->property("originY").toDouble();
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return InView(QStringLiteral("material_%1").arg(bookmark)) && scrolled() > 0; }, 2000))
        << bookmark << " scrolled " << scrolled() << " height " << Find("materialList")->height() << " row "
        << (Find(QStringLiteral("material_%1").arg(bookmark)) != nullptr);
    Shots("prepare-project-material-popup");
    // The list longer than its frame shows a scroll bar, moved down with it.
    QQuickItem* bar = Find("materialScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->width(), 0);
    EXPECT_LT(bar->property("size").toDouble(), 1);
    EXPECT_GT(bar->property("position").toDouble(), 0);

    // Nothing matches: OK cannot be pressed, the fixed no-match text shows.
    TypeInto("MaterialSearch", "EntryControl", "zz");
    EXPECT_TRUE(Shown("noMatchingMaterial"));
    EXPECT_EQ(Text("noMatchingMaterial"), "No matching materials found.");
    EXPECT_FALSE(Find("okButton")->isEnabled());
    Click("okButton");
    EXPECT_FALSE(Returned());
    // A search that matches: the first match chosen and at the top.
    TypeInto("MaterialSearch", "EntryControl", "foam");
    EXPECT_EQ(vm->SelectedCraftingMaterial()->Key(), "foam");
    Click("material_0");
    Click("okButton");
    ASSERT_TRUE(Returned());
    const auto item = Result().GetValue<CraftingMaterialItemPtr>(PrepareProjectViewModel::MaterialResultKey);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Key(), "foam");

    Open("PrepareProjectMaterialOption", {{"CraftingMaterialItem", Material("vinyl")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return InView(QStringLiteral("material_%1").arg(bookmark - 1)); }, 2000));
    Click(QStringLiteral("material_%1").arg(bookmark - 1));
    Click("cancelButton");
    ASSERT_TRUE(Returned());
    EXPECT_EQ(Result().Count(), 0);
}

TEST_F(PrepareProjectTest, SizePopupClampsTypedSizesAndFollowsPresets) {
    auto* vm = Open("PrepareProjectMaterialSizePopUp", {{"CraftingMaterialColorSettings", Settings("x", "a4-portrait")}});
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Text("title"), "Material Size");
    EXPECT_EQ(Text("SelectedItemLabel"), vm->SelectedMaterialSize()->Text());
    struct Typed {
        const char* input;
        const char* text;
        float width;
        float height;
        const char* preset;
    };
    const Typed typed[] = {
        {"widthInput", "1000", 647.7f, 297, "custom"}, {"widthInput", "10", 50, 297, "custom"},
        {"heightInput", "20000", 50, 10000, "custom"}, {"heightInput", "210", 50, 210, "custom"},
        {"widthInput", "297", 297, 210, "a4-landscape"},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(std::string(t.input) + " " + t.text);
        TypeInto(QString::fromLatin1(t.input), "Text", QString::fromLatin1(t.text), Qt::Key_Return);
        EXPECT_FLOAT_EQ(vm->MaterialSizeWidthInMm(), t.width);
        EXPECT_FLOAT_EQ(vm->MaterialSizeHeightInMm(), t.height);
        EXPECT_EQ(vm->SelectedMaterialSize()->Key(), QString::fromLatin1(t.preset));
    }
    EXPECT_EQ(Text("SelectedItemLabel"), "A4 - Landscape");
    // A preset from the list brings its size into the inputs.
    Pick("presetSizes", 8);
    EXPECT_EQ(vm->SelectedMaterialSize()->Key(), "a4-portrait");
    EXPECT_EQ(harness.Find("Text", Find("widthInput"))->property("text").toString(), "210 mm");
    EXPECT_EQ(harness.Find("Text", Find("heightInput"))->property("text").toString(), "297 mm");
    Shots("prepare-project-size-popup");
    Click("okButton");
    ASSERT_TRUE(Returned());
    const auto sized = Result().GetValue<CraftingMaterialColorSettings>(PrepareProjectViewModel::MaterialSizeResultKey);
    EXPECT_EQ(sized.MaterialSize, "a4-portrait");
    EXPECT_EQ(sized.MaterialSizeWidthInMm, 210.f);
    EXPECT_EQ(sized.MaterialSizeHeightInMm, 297.f);

    Open("PrepareProjectMaterialSizePopUp");
    TypeInto("widthInput", "Text", "400", Qt::Key_Return);
    Click("cancelButton");
    ASSERT_TRUE(Returned());
    EXPECT_EQ(Result().Count(), 0);
}

TEST_F(PrepareProjectTest, HelpModeTapShowsTheTopicAndChoosesNothing) {
    auto* vm = Open("PrepareProjectMatPopUp", {{"CraftingMachineKey", Machine(Size::_24inch)}});
    ASSERT_NE(vm, nullptr);
    const QString before = vm->SelectedCraftingMat()->CraftingMat().Key();
    harness.Click(harness.Find("helpSwitch"));
    EXPECT_TRUE(vm->IsInHelpMode());
    EXPECT_EQ(Find("helpSwitch")->property("color").value<QColor>(), vm->HelpButtonBackgroundColor());
    Shots("prepare-project-help-mode");
    QTest::qWait(1100); // the help command ignores a tap within a second of the last
    Click("mat_0");
    ASSERT_TRUE(QTest::qWaitFor([this] { return help != nullptr; }, 3000));
    EXPECT_EQ(help->lastParameters.GetValue<QString>("HelpButtonDialogIdUrlKey"),
              "helpid_crafting_machine_craft_project_edit_mat_popup_mat_options");
    EXPECT_FALSE(vm->IsInHelpMode());
    EXPECT_EQ(vm->SelectedCraftingMat()->CraftingMat().Key(), before);
}

TEST_F(PrepareProjectTest, NoWarningsWithoutAViewModel) {
    for (const char* name : kPopups) {
        SCOPED_TRACE(name);
        Open(name, {{"CraftingMachineKey", Machine(Size::_24inch)}});
        QQuickItem* page = Find(QString::fromLatin1(name));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->setProperty("vm", QVariant::fromValue<PrepareProjectViewModel*>(nullptr)));
        harness.Settle();
        // Taps on a page without a view model do nothing.
        harness.Click(harness.Find("helpSwitch"));
        if (QQuickItem* mat = Find("mat_0"))
            harness.Click(mat);
        EXPECT_TRUE(harness.QmlWarnings().isEmpty()) << harness.QmlWarnings().join('\n').toStdString();
        ASSERT_TRUE(harness.Navigate("/Opener").Success);
    }
}

} // namespace
