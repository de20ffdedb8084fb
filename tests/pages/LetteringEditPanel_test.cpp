// The lettering panel on the editor page offscreen, driven by real input over
// the lettering tests' own fonts: a burst of keystrokes is one step, sizes are
// typed in points and kept in millimetres, the number boxes hold their limits,
// the alignment buttons show the letters' one (none when mixed), the font
// dialog's answer is one step, Convert To Paths replaces the lettering, and a
// double click on the letters focuses the text and brings the panel to its top.
#include "ElementPanelsFixture.h"

#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "shell/dialogs/DialogService.h"

#include <cmath>
#include <functional>

namespace {

class LetteringEditPanelTest : public ElementPanelsTest {
protected:
    document::ICraftingDocumentLetteringElement* Lettering(const char* name) {
        return dynamic_cast<document::ICraftingDocumentLetteringElement*>(Named(name));
    }
    int LetteringCount() {
        int count = 0;
        for (document::ICraftingDocumentElement* element : Doc().Elements())
            count += dynamic_cast<document::ICraftingDocumentLetteringElement*>(element) != nullptr;
        return count;
    }
    QQuickItem* Panel() { return In(Host("CraftingLetteringElement"), "letteringEditPanel"); }
    QQuickItem* InPanel(const char* name) { return In(Panel(), name); }
    // Types into a number box of the panel and commits with Enter.
    void Enter(const char* box, const QString& text) {
        QQuickItem* field = harness.Find(QStringLiteral("Text"), InPanel(box));
        ASSERT_NE(field, nullptr) << box;
        ShowWhole(field);
        harness.Click(field);
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
    }
    static bool Selected(const QQuickItem* button) { return button && button->property("selected").toBool(); }
};

TEST_F(LetteringEditPanelTest, FiveQuickKeystrokesAreOneStep) {
    Select({"Two lines"});
    ASSERT_TRUE(Shown(Panel()));
    QQuickItem* text = InPanel("Text");
    EXPECT_EQ(Text(text), QStringLiteral("Two\nlines"));
    harness.Click(text);
    QTest::keyClick(&harness.Window(), Qt::Key_End, Qt::ControlModifier);
    for (const char c : {'a', 'b', 'c', 'd', 'e'})
        QTest::keyClick(&harness.Window(), c);
    EXPECT_EQ(Undos(), 0) << "not before the pause";
    WaitForUndos(1);
    EXPECT_EQ(Lettering("Two lines")->Letters(), "Two\nlinesabcde");
    QTest::qWait(700);
    EXPECT_EQ(Undos(), 1);
    // Another lettering shows its text and changes nothing.
    Select({"Short"});
    EXPECT_EQ(Text(InPanel("Text")), QStringLiteral("Hi"));
    QTest::qWait(700);
    EXPECT_EQ(Undos(), 1);
}

TEST_F(LetteringEditPanelTest, NumberBoxesKeepPointsAndTheirLimits) {
    Select({"Two lines"});
    EXPECT_EQ(Text(harness.Find(QStringLiteral("Text"), InPanel("letteringSize"))), QStringLiteral("60"));
    struct Row {
        const char* box;
        const char* typed;
        const char* shown;
        std::function<bool(const document::LetteringProperties&)> stored;
    };
    const Row rows[] = {
        {"letteringSize", "12", "12", [](const auto& p) { return p.SizeInMm.toString() == "4.2"; }},
        {"letteringSize", "5", "8", [](const auto& p) { return p.SizeInMm.toString() == "2.8"; }},
        {"letteringSize", "2500", "2,000", [](const auto& p) { return p.SizeInMm.toString() == "705.6"; }},
        {"letteringGap", "150", "99", [](const auto& p) { return p.Gap == 99; }},
        {"letteringGap", "-150", "-99", [](const auto& p) { return p.Gap == -99; }},
        {"letteringLineHeight", "5", "3.0", [](const auto& p) { return std::abs(p.LineHeight - 3.0) < 1e-6; }},
        {"letteringLineHeight", "0", "0.1", [](const auto& p) { return std::abs(p.LineHeight - 0.1) < 1e-6; }},
    };
    int undos = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        SCOPED_TRACE(row.box);
        Enter(row.box, QString::fromLatin1(row.typed));
        WaitForUndos(++undos);
        EXPECT_EQ(Text(harness.Find(QStringLiteral("Text"), InPanel(row.box))), QLatin1String(row.shown));
        EXPECT_TRUE(row.stored(Lettering("Two lines")->LetterProperties()));
    }
    QTest::qWait(700);
    EXPECT_EQ(Undos(), undos);
}

TEST_F(LetteringEditPanelTest, AlignmentButtonsShowTheLettersOneAndNoneWhenMixed) {
    Select({"Two lines"});
    EXPECT_TRUE(Selected(InPanel("alignLeft")));
    Press(InPanel("alignCenter"));
    WaitForUndos(1);
    EXPECT_EQ(Lettering("Two lines")->LetterProperties().Alignment, document::LetteringAlignment::center);
    EXPECT_TRUE(Selected(InPanel("alignCenter")));
    EXPECT_FALSE(Selected(InPanel("alignLeft")));
    // The chosen one again changes nothing.
    Press(InPanel("alignCenter"));
    QTest::qWait(700);
    EXPECT_EQ(Undos(), 1);

    // Centred and right-aligned together: no button; a tap aligns both.
    Select({"Two lines", "Short"});
    QQuickItem* panel = MultipleSelectionTab(3, "multiLetteringPanel");
    for (const char* button : {"alignLeft", "alignCenter", "alignRight"})
        EXPECT_FALSE(Selected(In(panel, button))) << button;
    Shot(QStringLiteral("lettering-panel-mixed"));
    Press(In(panel, "alignLeft"));
    WaitForUndos(2);
    for (const char* name : {"Two lines", "Short"})
        EXPECT_EQ(Lettering(name)->LetterProperties().Alignment, document::LetteringAlignment::left) << name;
    EXPECT_TRUE(Selected(In(panel, "alignLeft")));
}

TEST_F(LetteringEditPanelTest, TheFontDialogsAnswerIsOneStep) {
    Select({"Two lines"});
    EXPECT_EQ(InPanel("fontButton")->property("caption").toString(), QStringLiteral("DejaVu Sans"));
    Press(InPanel("fontButton"));
    shell::DialogService& dialogs = harness.Services().Dialogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().size() == 1; }, 5000));
    harness.Settle();
    // A second tap while the dialog is open opens nothing more.
    Vm()->LetteringPanel()->MakeFontButtonCmd()->execute();
    harness.Settle();
    EXPECT_EQ(dialogs.OpenDialogs().size(), 1);
    QQuickItem* serif = nullptr;
    for (int row = 0; !serif && harness.Find(QStringLiteral("fontCell%1").arg(row)); ++row) {
        QQuickItem* item = harness.Find(QStringLiteral("fontCell%1").arg(row));
        const auto* font = item->property("item").value<QObject*>();
        if (font && font->property("Name").toString() == QLatin1String("DejaVu Serif"))
            serif = item;
    }
    ASSERT_NE(serif, nullptr);
    Press(serif);
    Press(harness.Find(QStringLiteral("confirm")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().isEmpty(); }, 5000));
    WaitForUndos(1);
    EXPECT_EQ(Lettering("Two lines")->LetterProperties().FontFamilyKey,
              fonts.Named(QStringLiteral("DejaVu Serif"))->font_family_key);
    EXPECT_EQ(InPanel("fontButton")->property("caption").toString(), QStringLiteral("DejaVu Serif"));
    QTest::qWait(700);
    EXPECT_EQ(Undos(), 1);
}

// A family or style the design names but this machine lacks shows the name the
// design stores, said to be missing.
TEST_F(LetteringEditPanelTest, AMissingFamilyOrStyleShowsItsStoredNameAsMissing) {
    QByteArray wide; // a system face's unique identifier, as its 'name' table holds it
    for (const char c : std::string("Gone Sans"))
        wide.append('\0').append(c);
    const std::string sans = fonts.Named(QStringLiteral("DejaVu Sans"))->font_family_key;
    const struct {
        std::string family, style;
        const char* font;
        const char* fontStyle;
    } rows[] = {
        {sans, "weight=950", "DejaVu Sans", "weight=950 (missing)"},
        {"system-" + wide.toBase64().toStdString(), "regular", "Gone Sans (missing)", "regular (missing)"},
        {"installed-brush", "bold", "brush (missing)", "bold (missing)"},
        // A system style's key is said in words, whole, never the key cut short.
        {sans, "width=3, weight=700, slant=Italic", "DejaVu Sans", "Condensed Bold Italic (missing)"},
        {sans, "width=7, weight=400, slant=Upright", "DejaVu Sans", "Expanded Normal (missing)"},
        {"system-" + wide.toBase64().toStdString(), "width=5, weight=700, slant=Oblique", "Gone Sans (missing)",
         "Bold Oblique (missing)"},
        {"installed-brush", "width=2, weight=300, slant=Italic", "brush (missing)",
         "Extra Condensed Light Italic (missing)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.font);
        Lettering("Short")->SetLetteringProperties("Hi", row.family, row.style, std::nullopt, std::nullopt,
                                                   std::nullopt, std::nullopt);
        Select({"Two lines"});
        Select({"Short"});
        EXPECT_EQ(InPanel("fontButton")->property("caption").toString(), QLatin1String(row.font));
        QQuickItem* style = harness.Find(QStringLiteral("SelectedItemLabel"), InPanel("fontStyle"));
        EXPECT_EQ(Text(style), QLatin1String(row.fontStyle));
        EXPECT_FALSE(style->property("truncated").toBool()) << "shown whole";
    }
    Shot(QStringLiteral("lettering-panel-missing-family"));
    // A lettering with its style shows it again.
    Select({"Two lines"});
    EXPECT_EQ(Text(harness.Find(QStringLiteral("SelectedItemLabel"), InPanel("fontStyle"))), QStringLiteral("Book"));
}

TEST_F(LetteringEditPanelTest, ConvertToPathsReplacesTheLettering) {
    Select({"Short"});
    QQuickItem* convert = InPanel("convertToPaths");
    ShowWhole(convert);
    Press(convert);
    WaitForUndos(1);
    EXPECT_EQ(LetteringCount(), 1);
    EXPECT_EQ(Lettering("Short"), nullptr);
    EXPECT_FALSE(Shown(Host("CraftingLetteringElement")));
}

TEST_F(LetteringEditPanelTest, ADoubleClickOnTheLettersFocusesTheTextAndScrollsToTheTop) {
    Select({"Two lines"});
    QQuickItem* scroll = InPanel("scrollView");
    ASSERT_GT(scroll->property("contentHeight").toDouble(), scroll->height()) << "the panel scrolls";
    // The focus elsewhere, the panel scrolled down.
    QQuickItem* size = harness.Find(QStringLiteral("Text"), InPanel("letteringSize"));
    ShowWhole(size);
    harness.Click(size);
    ShowWhole(InPanel("convertToPaths"));
    ASSERT_GT(scroll->property("contentY").toDouble(), 0);
    QQuickItem* text = InPanel("Text");
    ASSERT_FALSE(text->hasActiveFocus());
    // The edit page closed: a double click opens it.
    QQuickItem* rightPanel = harness.Find(QStringLiteral("rightPanel"));
    Press(harness.Find(QStringLiteral("bar_EditButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rightPanel->isVisible(); }, 3000));

    QTest::mouseDClick(&harness.Window(), Qt::LeftButton, {}, Scene({230, 75}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->property("contentY").toDouble() == 0; }, 3000));
    EXPECT_TRUE(rightPanel->isVisible());
    EXPECT_TRUE(text->hasActiveFocus());
    EXPECT_EQ(text->property("selectedText").toString().size(), Text(text).size());
    EXPECT_FALSE(Text(text).isEmpty());
    EXPECT_EQ(Undos(), 0);
    Shot(QStringLiteral("lettering-panel-text-editor"));
}

// The text box keeps the keyboard only until the canvas is clicked: the keys
// then are the editor's, and what was typed goes to the letters at once, as
// one step Ctrl+Z takes back.
TEST_F(LetteringEditPanelTest, AClickOnTheCanvasTakesTheKeyboardFromTheText) {
    auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&harness.Window(), k, modifiers);
        harness.Settle();
        QTest::qWait(220); // past the editor's 200 ms between two keys
    };
    // The letters clicked, with the cursor at the start of the text: Delete removes them.
    Select({"Two lines"});
    ASSERT_TRUE(Shown(Panel()));
    QQuickItem* text = InPanel("Text");
    harness.Click(text);
    ASSERT_TRUE(text->hasActiveFocus());
    QTest::keyClick(&harness.Window(), Qt::Key_Home, Qt::ControlModifier);
    harness.ClickAt(Scene({230, 75}));
    EXPECT_FALSE(text->hasActiveFocus()) << "the canvas took the keyboard";
    ASSERT_EQ(Doc().SelectedObjects().toVector().size(), 1u);
    key(Qt::Key_Delete);
    EXPECT_EQ(LetteringCount(), 1) << "Delete removed the lettering, not a letter";
    EXPECT_EQ(Undos(), 1);
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(LetteringCount(), 2);
    EXPECT_EQ(Lettering("Two lines")->Letters(), "Two\nlines");

    // Typed, then the canvas clicked within the pause: the text goes with the click.
    Select({"Two lines"});
    text = InPanel("Text");
    harness.Click(text);
    ASSERT_TRUE(text->hasActiveFocus());
    QTest::keyClick(&harness.Window(), Qt::Key_End, Qt::ControlModifier);
    harness.Type(QStringLiteral("!"));
    const int undos = Undos();
    harness.ClickAt(Scene({150, 30}));
    EXPECT_FALSE(text->hasActiveFocus());
    EXPECT_EQ(Undos(), undos + 1) << "the typing went to the letters with the click";
    EXPECT_EQ(Lettering("Two lines")->Letters(), "Two\nlines!");
    Shot(QStringLiteral("lettering-panel-after-canvas-click"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lettering("Two lines")->Letters(), "Two\nlines") << "Ctrl+Z took the typing back";
    QTest::qWait(700);
    EXPECT_EQ(Lettering("Two lines")->Letters(), "Two\nlines") << "nothing came after the pause";
    EXPECT_EQ(Undos(), undos);
}

} // namespace
