// The lettering's text box keeps the keys across what opens over the editor,
// pressed into the real offscreen window: the text typed before and after a
// menu, a right-click menu, the style list or the font list lands in box and
// design, and Delete then takes a letter, never the lettering. While the
// style list is open its keys are its own. Undo and redo leave the caret
// where the change was.
#include "ElementPanelsFixture.h"

#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "document/lettering/LetteringProperties.h"
#include "editor/viewmodel/CraftingFontStyle.h"
#include "shell/dialogs/DialogService.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/MenuService.h"
#include "shell/platform/WindowPointerListenerService.h"

#include <functional>

namespace {

// In an application window, as the program's.
class LetteringBoxKeysTest : private testing_support::InApplicationWindow, public ElementPanelsTest {
protected:
    LetteringBoxKeysTest() { harness.Clicks() = shell::ClickHandler([this] { return now; }); }

    document::ICraftingDocumentLetteringElement* Letters() {
        return dynamic_cast<document::ICraftingDocumentLetteringElement*>(Named("Two lines"));
    }
    std::string DesignText() {
        auto* letters = Letters();
        return letters ? letters->Letters().value_or("") : std::string("(no lettering)");
    }
    QQuickItem* Panel() { return In(Host("CraftingLetteringElement"), "letteringEditPanel"); }
    QQuickItem* Box() { return In(Panel(), "Text"); }
    void KeyIn(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&harness.Window(), key, modifiers);
        harness.Settle();
    }
    // Past the box's pause and the editor's 200 ms between two keys.
    void Rest() {
        QTest::qWait(700);
        harness.Settle();
    }
    // Box and design read this text once the pause has passed.
    void ExpectRead(const std::string& text, const char* after) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return DesignText() == text; }, 3000))
            << after << ": the design reads \"" << DesignText() << "\"";
        EXPECT_EQ(Text(Box()).toStdString(), text) << after << ": the box";
    }
    // The lettering selected, the keys in its box at the end of the text.
    void IntoTheBox() {
        harness.ClickAt(Scene({150, 30}));
        now += 2000;
        Select({"Two lines"});
        harness.Click(Box());
        KeyIn(Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(Box()->hasActiveFocus());
    }
    QObject* ContextMenu() { return harness.Services().Desktop().Pointer().ContextMenu(); }
    bool DialogOpen() { return !harness.Services().Dialogs().OpenDialogs().isEmpty(); }
};

// Each way something opens over the editor and closes again, with the keys
// in the box before: "b" typed afterwards joins the "a" typed before, and
// Delete before the "b" takes it, not the lettering.
TEST_F(LetteringBoxKeysTest, TheKeysComeBackToTheBoxAfterEveryMenuAndList) {
    shell::MenuService& menus = harness.Services().Desktop().Menus();
    using Menu = shell::MenuService::Menu;
    auto menuBar = [this, &menus](const char* label, Menu which) {
        Press(harness.FindShown(QLatin1String(label) + QStringLiteral("Menu")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return menus.Flyout(which)->property("opened").toBool(); }, 2000));
        harness.Settle();
    };
    auto rightClick = [this](QPointF at) {
        QTest::mouseClick(&harness.Window(), Qt::RightButton, {}, at.toPoint());
        EXPECT_TRUE(QTest::qWaitFor([&] { return ContextMenu() && ContextMenu()->property("opened").toBool(); }, 2000));
        harness.Settle();
    };
    auto listOpened = [this](const char* opener) {
        Press(In(Panel(), opener));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DialogOpen(); }, 3000)) << opener;
        harness.Settle();
    };
    auto escape = [this] { KeyIn(Qt::Key_Escape); };
    struct Row {
        const char* what;
        std::function<void()> open, close;
    };
    const Row rows[] = {
        {"the Edit menu, Escape", [&] { menuBar("Edit", Menu::Edit); }, escape},
        {"the Edit menu, a click beside it on the menu row", [&] { menuBar("Edit", Menu::Edit); },
         [&] { harness.ClickAt({700, 14}); }},
        {"View, Zoom In",
         [&] { menuBar("View", Menu::View); },
         [&] {
             Press(qobject_cast<QQuickItem*>(
                 menus.Flyout(Menu::View)->findChild<QObject*>(QStringLiteral("menuItem_ZoomIn"))));
         }},
        {"the right-click menu over the panel, Escape",
         [&] {
             QQuickItem* panel = Host("rightPanel");
             rightClick(panel->mapToScene({panel->width() / 2, panel->height() - 20}));
         },
         escape},
        {"the right-click menu over the lettering, Escape", [&] { rightClick(Scene({230, 75})); }, escape},
        {"the style list, Escape", [&] { listOpened("fontStyle"); }, escape},
        {"the style list, a click beside it", [&] { listOpened("fontStyle"); },
         [&] { harness.ClickAt({40, harness.Window().height() - 40.0}); }},
        {"the font list, Cancel", [&] { listOpened("fontButton"); },
         [&] { Press(harness.Find(QStringLiteral("cancel"))); }},
    };
    std::string text = "Two\nlines";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        IntoTheBox();
        if (HasFatalFailure())
            return;
        harness.Type(QStringLiteral("a"));
        text += "a";
        ExpectRead(text, "a typed before");
        Rest();
        row.open();
        Rest();
        row.close();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !ContextMenu() && !DialogOpen() && !menus.Flyout(Menu::Edit)->property("opened").toBool() &&
                         !menus.Flyout(Menu::View)->property("opened").toBool(); },
            2000))
            << "closed";
        Rest();
        EXPECT_TRUE(Box()->hasActiveFocus()) << "the box has the keys again";
        harness.Type(QStringLiteral("b"));
        ExpectRead(text + "b", "b typed after");
        Rest();
        KeyIn(Qt::Key_Left);
        KeyIn(Qt::Key_Delete);
        ASSERT_NE(Letters(), nullptr) << "Delete removed the lettering";
        ExpectRead(text, "Delete before the b");
        Rest();
    }
    Shot(QStringLiteral("lettering-box-keys-back"));
}

// While the style list is open its keys are its own: letters, Return without
// a marked row and Delete reach neither box nor design, Escape closes it, and
// an arrow then Return picks the marked style. The box has the keys again.
TEST_F(LetteringBoxKeysTest, TheOpenStyleListHasTheKeys) {
    IntoTheBox();
    if (HasFatalFailure())
        return;
    const std::string text = DesignText();
    const std::string styleBefore = Letters()->LetterProperties().FontStyleKey.value_or("");
    auto open = [this] {
        Rest();
        Press(In(Panel(), "fontStyle"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return DialogOpen(); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Box()->hasActiveFocus(); }, 2000)) << "the box kept the keys";
    };
    // Where the keys go while the list is open.
    open();
    if (HasFatalFailure())
        return;
    harness.Type(QStringLiteral("x"));
    KeyIn(Qt::Key_Return);
    KeyIn(Qt::Key_Delete);
    Rest();
    EXPECT_TRUE(DialogOpen()) << "Return without a marked row closed the list";
    ASSERT_NE(Letters(), nullptr) << "Delete removed the lettering";
    EXPECT_EQ(DesignText(), text) << "the keys reached the lettering";
    EXPECT_EQ(Text(Box()).toStdString(), text) << "the keys reached the box";
    KeyIn(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !DialogOpen(); }, 2000)) << "Escape closed the list";
    EXPECT_EQ(Letters()->LetterProperties().FontStyleKey.value_or(""), styleBefore) << "Escape picked a style";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Box()->hasActiveFocus(); }, 2000)) << "after Escape";

    // The last row, marked by End after a Down, is picked by Return.
    open();
    if (HasFatalFailure())
        return;
    int rows = 0;
    while (harness.Find(QStringLiteral("row_%1").arg(rows)))
        ++rows;
    ASSERT_GE(rows, 2) << "the lettering's font has one style";
    const QString last = Text(harness.Find(QStringLiteral("RowText"), harness.Find(QStringLiteral("row_%1").arg(rows - 1))));
    KeyIn(Qt::Key_Down);
    KeyIn(Qt::Key_End);
    Shot(QStringLiteral("lettering-style-list-marked"));
    KeyIn(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !DialogOpen(); }, 2000)) << "Return closed the list";
    EXPECT_EQ(Vm()->LetteringPanel()->SelectedFontStyle().value<editor::CraftingFontStyle>().Text(), last);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Letters()->LetterProperties().FontStyleKey.value_or("") != styleBefore; }, 3000))
        << "the lettering keeps its style";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Box()->hasActiveFocus(); }, 2000)) << "after Return";
    EXPECT_EQ(DesignText(), text);
}

// Ctrl+Z and Ctrl+Shift+Z leave the caret at the end of the text they take
// away or bring back, wherever it was: a letter typed next goes there.
TEST_F(LetteringBoxKeysTest, UndoAndRedoLeaveTheCaretWhereTheChangeWas) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Row {
        const char* what;
        Qt::Key caret; // where the caret is sent before the typing (with Ctrl)
        const char* typed;
        bool redo;    // Ctrl+Z, then Ctrl+Shift+Z
        std::string then; // box and design once "9" is typed
    };
    const Row rows[] = {
        {"typed at the end, undone", Qt::Key_End, "123", false, "Two\nlines9"},
        {"typed at the end, undone and redone", Qt::Key_End, "123", true, "Two\nlines1239"},
        {"typed at the start, undone", Qt::Key_Home, "123", false, "9Two\nlines"},
        {"typed at the start, undone and redone", Qt::Key_Home, "123", true, "1239Two\nlines"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        IntoTheBox();
        if (HasFatalFailure())
            return;
        const std::string text = "Two\nlines";
        ASSERT_EQ(DesignText(), text);
        KeyIn(row.caret, ctrl);
        harness.Type(QString::fromLatin1(row.typed));
        Rest();
        KeyIn(Qt::Key_Z, ctrl);
        ExpectRead(text, "Ctrl+Z");
        Rest();
        if (row.redo) {
            KeyIn(Qt::Key_Z, ctrlShift);
            Rest();
        }
        harness.Type(QStringLiteral("9"));
        ExpectRead(row.then, "9 typed");
        Rest();
        // Back to the design as it came, for the next row.
        while (DesignText() != text && Vm()->UndoIsAvailable()) {
            KeyIn(Qt::Key_Z, ctrl);
            Rest();
        }
        ASSERT_EQ(DesignText(), text);
    }
}

// The font list the same way: typing and Delete reach neither box nor
// design, Escape is Cancel, Down marks the next font and Return is OK.
TEST_F(LetteringBoxKeysTest, TheOpenFontListHasTheKeys) {
    IntoTheBox();
    if (HasFatalFailure())
        return;
    const std::string text = DesignText();
    const QString fontBefore = Vm()->LetteringPanel()->LetteringFont();
    // The card after the marked one, opened.
    auto open = [this]() -> QString {
        Rest();
        Press(In(Panel(), "fontButton"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DialogOpen(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Box()->hasActiveFocus(); }, 2000)) << "the box kept the keys";
        for (int row = 0; harness.Find(QStringLiteral("fontCell%1").arg(row)); ++row) {
            if (!harness.Find(QStringLiteral("fontCell%1").arg(row))->property("selected").toBool())
                continue;
            QQuickItem* next = harness.Find(QStringLiteral("fontCell%1").arg(row + 1));
            const QObject* font = next ? next->property("item").value<QObject*>() : nullptr;
            return font ? font->property("Name").toString() : QString();
        }
        return {};
    };
    const QString next = open();
    ASSERT_FALSE(next.isEmpty()) << "no font after the lettering's";
    harness.Type(QStringLiteral("x"));
    KeyIn(Qt::Key_Delete);
    KeyIn(Qt::Key_Down);
    Rest();
    EXPECT_TRUE(DialogOpen());
    ASSERT_NE(Letters(), nullptr) << "Delete removed the lettering";
    EXPECT_EQ(DesignText(), text) << "the keys reached the lettering";
    EXPECT_EQ(Text(Box()).toStdString(), text) << "the keys reached the box";
    Shot(QStringLiteral("lettering-font-list-marked"));
    KeyIn(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !DialogOpen(); }, 2000)) << "Escape closed the list";
    EXPECT_EQ(Vm()->LetteringPanel()->LetteringFont(), fontBefore) << "Escape took the marked font";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Box()->hasActiveFocus(); }, 2000)) << "after Escape";

    EXPECT_EQ(open(), next);
    KeyIn(Qt::Key_Down);
    KeyIn(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !DialogOpen(); }, 2000)) << "Return closed the list";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Vm()->LetteringPanel()->LetteringFont() == next; }, 3000))
        << Vm()->LetteringPanel()->LetteringFont().toStdString() << " instead of " << next.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Box()->hasActiveFocus(); }, 2000)) << "after Return";
    EXPECT_EQ(DesignText(), text);
}

} // namespace
