// The keys typed into the lettering's text box, pressed into the real offscreen
// window: undo and redo are the document's and the box follows them, a list or
// a menu closing gives the keys back to where they were, and Ctrl+S saves
// from the box with what was typed.
#include "ElementPanelsFixture.h"
#include "ScriptedSavePicker.h"

#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "shell/dialogs/DialogService.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/MenuService.h"
#include "shell/platform/WindowPointerListenerService.h"

#include <QFile>

#include <functional>
#include <optional>

namespace {

// In an application window, as the program's.
class LetteringTextKeysTest : private testing_support::InApplicationWindow, public ElementPanelsTest {
protected:
    LetteringTextKeysTest() : LetteringTextKeysTest(std::make_shared<testing_support::ScriptedSavePicker>()) {}
    explicit LetteringTextKeysTest(std::shared_ptr<testing_support::ScriptedSavePicker> picker)
        : ElementPanelsTest(picker), savePicker(std::move(picker)) {
        // The lists' tap guard reads the test's clock too.
        harness.Clicks() = shell::ClickHandler([this] { return now; });
    }
    document::ICraftingDocumentLetteringElement* TwoLines() {
        return dynamic_cast<document::ICraftingDocumentLetteringElement*>(Named("Two lines"));
    }
    QQuickItem* Box() { return In(In(Host("CraftingLetteringElement"), "letteringEditPanel"), "Text"); }
    QQuickItem* StyleList() { return In(In(Host("CraftingLetteringElement"), "letteringEditPanel"), "fontStyle"); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&harness.Window(), key, modifiers);
        harness.Settle();
    }
    // The box and the design hold the same text, and it is this one.
    void ExpectBoth(const std::string& text, const char* after) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return TwoLines()->Letters() == text; }, 3000))
            << after << ": the design holds \"" << TwoLines()->Letters().value_or("") << "\"";
        EXPECT_EQ(Text(Box()).toStdString(), TwoLines()->Letters().value_or("")) << after;
        EXPECT_TRUE(Box()->hasActiveFocus()) << after;
    }

    // The canvas clicked away from everything, then the letters selected, and
    // the keys in the box or left on the canvas.
    void KeysOn(bool theBox) {
        harness.ClickAt(Scene({150, 30}));
        now += 2000; // past the tap guards' second
        Select({"Two lines"});
        if (theBox) {
            harness.Click(Box());
            Key(Qt::Key_End, Qt::ControlModifier);
        }
        ASSERT_EQ(Box()->hasActiveFocus(), theBox);
    }
    // Back in the box a letter typed lands in box and design; back on the
    // canvas Delete removes the lettering (Ctrl+Z brings it back).
    void ExpectTheKeysBack(bool inTheBox, std::string& text, const char* after) {
        if (inTheBox) {
            EXPECT_TRUE(Box()->hasActiveFocus()) << "the box has the keys again";
            harness.Type(QStringLiteral("!"));
            text += "!";
            ExpectBoth(text, after);
            return;
        }
        EXPECT_TRUE(Canvas()->hasActiveFocus()) << "the canvas has the keys again";
        Key(Qt::Key_Delete);
        EXPECT_EQ(TwoLines(), nullptr) << "Delete removed the lettering";
        QTest::qWait(220);
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_NE(TwoLines(), nullptr);
    }
    QObject* ContextMenu() { return harness.Services().Desktop().Pointer().ContextMenu(); }
    static bool AnyMenuOpen(shell::MenuService& menus) {
        using Menu = shell::MenuService::Menu;
        for (Menu menu : {Menu::File, Menu::Edit, Menu::Object, Menu::View, Menu::Output, Menu::Help})
            if (QObject* flyout = menus.Flyout(menu); flyout && flyout->property("opened").toBool())
                return true;
        return false;
    }

    std::shared_ptr<testing_support::ScriptedSavePicker> savePicker;
};

TEST_F(LetteringTextKeysTest, UndoAndRedoInTheBoxAreTheDesignsAndTheBoxFollows) {
    Select({"Two lines"});
    harness.Click(Box());
    ASSERT_TRUE(Box()->hasActiveFocus());
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Step {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        std::string text;
    };
    const Step steps[] = {
        {"Home, Delete", {{Qt::Key_Home, ctrl}, {Qt::Key_Delete, {}}}, "wo\nlines"},
        {"Ctrl+Z", {{Qt::Key_Z, ctrl}}, "Two\nlines"},
        {"Ctrl+Shift+Z", {{Qt::Key_Z, ctrlShift}}, "wo\nlines"},
        {"End, BackSpace", {{Qt::Key_End, ctrl}, {Qt::Key_Backspace, {}}}, "wo\nline"},
        {"Ctrl+Z", {{Qt::Key_Z, ctrl}}, "wo\nlines"},
        {"Ctrl+Z again", {{Qt::Key_Z, ctrl}}, "Two\nlines"},
        {"Ctrl+Shift+Z", {{Qt::Key_Z, ctrlShift}}, "wo\nlines"},
        // Within the pause: the typing becomes a step, which Ctrl+Z takes back.
        {"End, BackSpace, at once Ctrl+Z", {{Qt::Key_End, ctrl}, {Qt::Key_Backspace, {}}, {Qt::Key_Z, ctrl}}, "wo\nlines"},
        {"Ctrl+Shift+Z", {{Qt::Key_Z, ctrlShift}}, "wo\nline"},
    };
    for (const Step& step : steps) {
        for (const auto& [key, modifiers] : step.keys)
            Key(key, modifiers);
        ExpectBoth(step.text, step.what);
        QTest::qWait(700); // past the pause and the editor's 200 ms between two keys
        ExpectBoth(step.text, step.what);
    }
    Shot(QStringLiteral("lettering-text-keys-after-redo"));
}

// The style list and the font list, each closed with the keys in the box (the
// typing goes on there) and with them on the canvas (Delete then removes the
// lettering).
TEST_F(LetteringTextKeysTest, TheKeysGoBackWhereTheyWereWhenAListCloses) {
    shell::DialogService& dialogs = harness.Services().Dialogs();
    auto opened = [&](QQuickItem* opener) {
        Press(opener);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().size() == 1; }, 3000));
        harness.Settle();
    };
    auto closed = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().isEmpty(); }, 3000));
        harness.Settle();
        QTest::qWait(220); // past the editor's 200 ms between two keys
    };
    auto styleList = [&](int row) {
        opened(StyleList());
        Press(harness.Find(QStringLiteral("row_%1").arg(row)));
        closed();
    };
    auto fontList = [&](int) {
        opened(In(In(Host("CraftingLetteringElement"), "letteringEditPanel"), "fontButton"));
        QQuickItem* other = nullptr;
        const QString current = Vm()->LetteringPanel()->LetteringFont();
        for (int row = 0; !other && harness.Find(QStringLiteral("fontCell%1").arg(row)); ++row) {
            QQuickItem* cell = harness.Find(QStringLiteral("fontCell%1").arg(row));
            const auto* font = cell->property("item").value<QObject*>();
            const QString name = font ? font->property("Name").toString() : QString();
            if (name.startsWith(QLatin1String("DejaVu")) && name != current)
                other = cell;
        }
        Press(other);
        Press(harness.Find(QStringLiteral("confirm")));
        closed();
    };
    struct Row {
        const char* list;
        std::function<void(int)> choose;
        bool keysInTheBox;
    };
    const Row rows[] = {
        {"the style list", styleList, true},
        {"the font list", fontList, true},
        {"the style list", styleList, false},
        {"the font list", fontList, false},
    };
    std::string text = "Two\nlines";
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keysInTheBox ? "keys in the box" : "keys on the canvas");
        SCOPED_TRACE(row.list);
        KeysOn(row.keysInTheBox);
        if (HasFatalFailure())
            return;
        row.choose(++step % 2);
        ExpectTheKeysBack(row.keysInTheBox, text, row.list);
        if (HasFatalFailure())
            return;
    }
}

// The menu bar's menus and the context menu (over the right panel or over the
// lettering on the canvas), each closed by Escape or by a pick that keeps the
// selection: with the keys in the box the typing goes on there, with them on
// the canvas they are the canvas's again and Delete removes the lettering.
TEST_F(LetteringTextKeysTest, TheKeysGoBackWhereTheyWereWhenAMenuCloses) {
    shell::MenuService& menus = harness.Services().Desktop().Menus();
    using Menu = shell::MenuService::Menu;
    auto menuBar = [this, &menus](const char* label, Menu which) {
        return [this, &menus, label, which] {
            Press(harness.FindShown(QLatin1String(label) + QStringLiteral("Menu")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return menus.Flyout(which)->property("opened").toBool(); }, 2000));
        };
    };
    auto contextMenu = [this](bool overThePanel) {
        return [this, overThePanel] {
            QQuickItem* panel = Host("rightPanel");
            const QPointF at = overThePanel ? panel->mapToScene({panel->width() / 2, panel->height() - 20})
                                            : Scene({230, 75});
            QTest::mouseClick(&harness.Window(), Qt::RightButton, {}, at.toPoint());
            EXPECT_TRUE(QTest::qWaitFor([&] { return ContextMenu() && ContextMenu()->property("opened").toBool(); }, 2000));
            harness.Settle();
        };
    };
    auto escape = [this] { Key(Qt::Key_Escape); };
    auto pick = [this, &menus](std::optional<Menu> which, const char* member) {
        return [this, &menus, which, member] {
            QObject* menu = which ? menus.Flyout(*which) : ContextMenu();
            Press(qobject_cast<QQuickItem*>(menu->findChild<QObject*>(QStringLiteral("menuItem_") + member)));
        };
    };
    struct Row {
        const char* what;
        std::function<void()> open, close;
        bool keysInTheBox;
    };
    const Row rows[] = {
        {"the edit menu, Escape", menuBar("Edit", Menu::Edit), escape, true},
        {"the edit menu, Escape", menuBar("Edit", Menu::Edit), escape, false},
        {"the view menu, Show Grid", menuBar("View", Menu::View), pick(Menu::View, "DisplayGrid"), true},
        {"the view menu, Show Grid", menuBar("View", Menu::View), pick(Menu::View, "DisplayGrid"), false},
        {"the context menu over the panel, Escape", contextMenu(true), escape, true},
        {"the context menu over the lettering, Escape", contextMenu(false), escape, false},
        {"the context menu over the lettering, Copy", contextMenu(false), pick(std::nullopt, "Copy"), false},
    };
    std::string text = "Two\nlines";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keysInTheBox ? "keys in the box" : "keys on the canvas");
        SCOPED_TRACE(row.what);
        KeysOn(row.keysInTheBox);
        if (HasFatalFailure())
            return;
        QTest::qWait(220); // past the editor's 200 ms between two keys
        row.open();
        row.close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ContextMenu() && !AnyMenuOpen(menus); }, 2000)) << "closed";
        harness.Settle();
        QTest::qWait(220);
        ExpectTheKeysBack(row.keysInTheBox, text, row.what);
        if (HasFatalFailure())
            return;
    }
    Shot(QStringLiteral("lettering-text-keys-after-menus"));
}

// Ctrl+S and Ctrl+Shift+S from the box save the design with what was just
// typed; Ctrl+A there is still the box's own.
TEST_F(LetteringTextKeysTest, CtrlSFromTheBoxSavesWhatWasTyped) {
    Select({"Two lines"});
    harness.Click(Box());
    Key(Qt::Key_End, Qt::ControlModifier);
    harness.Type(QStringLiteral("!"));
    const QString saved = harness.DataFolder() + QStringLiteral("/typed.kyx");
    savePicker->answer = saved;
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saved); }, 10000)) << "Ctrl+S saved";
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("letters=\"Two&#xA;lines!\"")) << "with the letter just typed: " << written.mid(written.indexOf("<lettering"), 300).toStdString();
    EXPECT_EQ(savePicker->asked, 1);

    const QString copy = harness.DataFolder() + QStringLiteral("/copy.kyx");
    savePicker->answer = copy;
    harness.Click(Box());
    QTest::qWait(220);
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(copy); }, 10000)) << "Ctrl+Shift+S saved";

    harness.Click(Box());
    QTest::qWait(220);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Box()->property("selectedText").toString().size(), Text(Box()).size());
    EXPECT_EQ(Doc().SelectedObjects().toVector().size(), 1u) << "Ctrl+A selected the text, not the design";
}

} // namespace
