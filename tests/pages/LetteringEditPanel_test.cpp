// The lettering panel on the editor page offscreen, driven by real input with
// the application's own rows (the font dialog included) over fonts of the
// test's own: a new lettering shows the panel with the defaults, typed text,
// a typed size and an alignment each reach the document once after the
// pause, the font button picks a font in the dialog, a style from the list,
// and converting to paths hands the selection to the path panel.
#include "EditorPageFixture.h"

#include "../editor/LetteringFontsFixture.h"

#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "shell/dialogs/DialogService.h"

namespace {

// The fonts exist before the harness registers their provider.
struct FontsFirst {
    LetteringFonts fonts;
};

class LetteringEditPanelTest : protected FontsFirst, public testing_support::EditorPageTest {
protected:
    LetteringEditPanelTest()
        : EditorPageTest([this](shell::ServiceRegistry& r, const QString&) {
              r.addInstance<editor::ICraftingFontProvider>(fonts.provider);
          }) {}
    void SetUp() override {
        Open(testing_support::KyxDesign(""));
        ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    }

    document::ICraftingDocumentLetteringElement* Lettering() {
        for (document::ICraftingDocumentElement* element : Doc().Elements())
            if (auto* lettering = dynamic_cast<document::ICraftingDocumentLetteringElement*>(element))
                return lettering;
        return nullptr;
    }
    QQuickItem* Panel() { return harness.Find("letteringEditPanel"); }
    QQuickItem* InPanel(const char* name) { return harness.Find(QString::fromLatin1(name), Panel()); }
    shell::DialogService& Dialogs() { return harness.Services().Dialogs(); }
    // Types into a numeric entry of the panel and commits with Enter.
    void Enter(const char* entry, const QString& text) {
        QQuickItem* field = harness.Find(QStringLiteral("Text"), InPanel(entry));
        ASSERT_NE(field, nullptr) << entry;
        harness.Click(field);
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
    }
    void WaitForUndos(int count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == count; }, 5000)) << Undos() << " instead of " << count;
        harness.Settle();
    }
};

TEST_F(LetteringEditPanelTest, EntriesFontAndStyleEachReachTheLetteringOnce) {
    ASSERT_FALSE(Shown(Panel()));
    Vm()->OnAddLettering();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(Panel()); }, 5000));
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(InPanel("letteringText")->property("text").toString(), QStringLiteral("Text"));
    EXPECT_EQ(InPanel("fontButton")->property("text").toString(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(harness.Find(QStringLiteral("Text"), InPanel("letteringSize"))->property("text").toString(),
              QStringLiteral("60"));
    EXPECT_TRUE(InPanel("alignLeft")->property("highlighted").toBool());
    Shot(QStringLiteral("lettering-panel-new"));

    // Typed text: one update after the pause.
    harness.Click(InPanel("letteringText"));
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    harness.Type(QStringLiteral("Hello"));
    harness.Settle();
    EXPECT_EQ(Undos(), 1);
    WaitForUndos(2);
    EXPECT_EQ(Lettering()->Letters(), "Hello");

    // 72 points are stored as 25.4 mm.
    Enter("letteringSize", QStringLiteral("72"));
    WaitForUndos(3);
    EXPECT_EQ(Lettering()->LetterProperties().SizeInMm.toString(), "25.4");

    harness.Click(InPanel("alignRight"));
    WaitForUndos(4);
    EXPECT_EQ(Lettering()->LetterProperties().Alignment, document::LetteringAlignment::right);
    EXPECT_TRUE(InPanel("alignRight")->property("highlighted").toBool());
    EXPECT_FALSE(InPanel("alignLeft")->property("highlighted").toBool());
    QTest::qWait(700);
    EXPECT_EQ(Undos(), 4);
    Shot(QStringLiteral("lettering-panel-edited"));

    // The font button opens the font dialog on the current font; OK takes the tapped one.
    harness.Click(InPanel("fontButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000));
    harness.Settle();
    QQuickItem* serifRow = harness.Find(QStringLiteral("fontCell2"));
    ASSERT_NE(serifRow, nullptr);
    EXPECT_EQ(serifRow->property("color").value<QColor>().alpha() > 0, true);
    harness.Click(harness.Find(QStringLiteral("fontCell1")));
    Shot(QStringLiteral("lettering-font-dialog"));
    harness.Click(harness.Find(QStringLiteral("confirm")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    WaitForUndos(5);
    const editor::CraftingFontPtr sans = fonts.Named(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Lettering()->LetterProperties().FontFamilyKey, sans->font_family_key);
    EXPECT_EQ(InPanel("fontButton")->property("text").toString(), QStringLiteral("DejaVu Sans"));

    // The second style of the list.
    harness.Click(InPanel("fontStyle"));
    harness.Settle();
    QTest::keyClick(&harness.Window(), Qt::Key_Down);
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    WaitForUndos(6);
    EXPECT_EQ(Lettering()->LetterProperties().FontStyleKey, sans->FontStyles2.at(1)->ActiveFontStyle());
    Shot(QStringLiteral("lettering-panel-style"));

    // Convert to paths: one entry, and path editing takes over (the letters' paths come as
    // a group, edited in the tabbed panel, which offers its path tab).
    harness.Click(InPanel("convertToPaths"));
    WaitForUndos(7);
    EXPECT_EQ(Lettering(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Shown(harness.Find("pathEditPanel")) ||
               (Shown(harness.Find("multipleSelectionPanel")) && Shown(harness.Find("multiOrGroupTab2")));
    }, 5000));
    EXPECT_FALSE(Shown(Panel()));
}

} // namespace
