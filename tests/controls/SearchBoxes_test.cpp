// The two search boxes in a real window, typed into and tapped: the first
// character, clearing, closing with and without text, a bound value changed by
// the page, null and blank values, the same value again, the magnifier, no
// command, and the clear glyph following the value one event-loop turn later.
#include "ControlFixture.h"

#include "controls/inputs/SearchEntryView.h"
#include "controls/inputs/SearchText.h"
#include "shell/viewmodels/Command.h"

#include <QTest>
#include <gtest/gtest.h>

using testing_support::ControlFixture;

namespace {

const QString page = QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 20
    QtObject { id: model; objectName: "model"; property string search: "" }
    SearchText { objectName: "search"; width: 300; value: model.search }
    SearchEntryView { objectName: "closable"; width: 300; value: model.search }
    SearchText { objectName: "plain"; width: 300 }
}
)");

// Every run of the commands given out, as "name:parameter", in order.
struct Runs {
    QStringList log;
    shell::Command Make(const QString& name) {
        // Refuses every parameter: the boxes must not ask.
        return shell::Command([this, name](const QVariant& text) { log << name + ":" + text.toString(); },
                              [](const QVariant&) { return false; });
    }
};

class SearchBoxesTest : public ::testing::Test {
protected:
    ControlFixture fixture{{480, 320}};
    Runs runs;
    shell::Command searched = runs.Make(QStringLiteral("text"));
    shell::Command closed = runs.Make(QStringLiteral("close"));
    controls::SearchText* search = nullptr;
    controls::SearchEntryView* closable = nullptr;
    controls::SearchText* plain = nullptr;
    QObject* model = nullptr;

    void SetUp() override {
        ASSERT_NE(fixture.Show(page), nullptr);
        search = qobject_cast<controls::SearchText*>(fixture.Find(QStringLiteral("search")));
        closable = qobject_cast<controls::SearchEntryView*>(fixture.Find(QStringLiteral("closable")));
        plain = qobject_cast<controls::SearchText*>(fixture.Find(QStringLiteral("plain")));
        ASSERT_TRUE(search && closable && plain);
        model = search->parentItem()->findChild<QObject*>(QStringLiteral("model"));
        search->SetTextChangedCommand(&searched);
        closable->SetTextChangedCommand(&searched);
        closable->SetCloseCommand(&closed);
    }

    QQuickItem* Part(QQuickItem* box, const char* name) {
        return fixture.Harness().Find(QString::fromLatin1(name), box);
    }
    QString EntryText(QQuickItem* box) { return Part(box, "EntryControl")->property("text").toString(); }
    void TypeInto(QQuickItem* box, const QString& text) {
        fixture.Harness().Click(Part(box, "EntryControl"));
        fixture.Harness().Type(text);
    }
    // The glyph's state, and that the entry spans its cell when it is hidden.
    bool ClearShown(QQuickItem* box) {
        QQuickItem* glyph = Part(box, "ClearImageControl");
        const bool shown = glyph->isVisible() && glyph->isEnabled();
        const qreal spare = box->width() - Part(box, "EntryControl")->width();
        EXPECT_EQ(spare, shown ? 4 + 44 + 44 + 8 : 4 + 44 + 8) << "the entry covers the hidden glyph's cell";
        return shown;
    }
};

TEST_F(SearchBoxesTest, SearchTextTypingClearingAndTheGlyphOneTurnLater) {
    EXPECT_FALSE(ClearShown(search)) << "a new box shows no clear glyph";
    EXPECT_EQ(Part(search, "EntryControl")->property("placeholderText").toString(), QStringLiteral("Search"));
    fixture.Screenshot(QStringLiteral("search-boxes-empty"));

    // The first character: stored before the command runs.
    TypeInto(search, QStringLiteral("a"));
    EXPECT_EQ(search->Value(), QStringLiteral("a"));
    EXPECT_EQ(runs.log, QStringList{"text:a"});
    EXPECT_TRUE(ClearShown(search));
    // The glyph follows a turn of the event loop later.
    search->SetValue(QString());
    EXPECT_TRUE(search->ClearButtonVisible()) << "not before the posted update";
    fixture.Harness().Settle();
    EXPECT_FALSE(ClearShown(search));
    search->SetValue(QStringLiteral("a"));
    EXPECT_FALSE(search->ClearButtonVisible());
    fixture.Harness().Settle();
    EXPECT_TRUE(ClearShown(search));

    fixture.Harness().Type(QStringLiteral("bc"));
    runs.log.clear();
    fixture.Screenshot(QStringLiteral("search-boxes-filled"));
    fixture.Harness().Click(Part(search, "ClearImageControl"));
    EXPECT_EQ(search->Value(), QString(""));
    EXPECT_EQ(EntryText(search), QString());
    EXPECT_EQ(runs.log, (QStringList{"text:", "text:"})) << "once from the text change, once from the tap";
    EXPECT_FALSE(ClearShown(search));

    // The magnifier takes no taps.
    runs.log.clear();
    fixture.Harness().Click(Part(search, "SearchGlyph"));
    EXPECT_TRUE(runs.log.isEmpty());

    // Without a command typing and clearing only move the value and the glyph.
    TypeInto(plain, QStringLiteral("x"));
    EXPECT_EQ(plain->Value(), QStringLiteral("x"));
    EXPECT_TRUE(ClearShown(plain));
    fixture.Harness().Click(Part(plain, "ClearImageControl"));
    EXPECT_EQ(plain->Value(), QString(""));
    EXPECT_FALSE(ClearShown(plain));
    EXPECT_TRUE(runs.log.isEmpty());
}

TEST_F(SearchBoxesTest, ValuesFromThePageRunTheCommandsAsTyping) {
    // Bound: the page's new text reaches both boxes' entries, each running its command once.
    model->setProperty("search", QStringLiteral("vinyl"));
    fixture.Harness().Settle();
    EXPECT_EQ(EntryText(search), QStringLiteral("vinyl"));
    EXPECT_EQ(EntryText(closable), QStringLiteral("vinyl"));
    EXPECT_EQ(runs.log, (QStringList{"text:vinyl", "text:vinyl"}));
    EXPECT_TRUE(ClearShown(search));
    model->setProperty("search", QString());
    fixture.Harness().Settle();
    EXPECT_EQ(runs.log.size(), 4);
    EXPECT_FALSE(ClearShown(search));

    // The same text again: nothing.
    runs.log.clear();
    search->SetValue(QStringLiteral("felt"));
    fixture.Harness().Settle();
    search->SetValue(QStringLiteral("felt"));
    fixture.Harness().Settle();
    EXPECT_EQ(runs.log, QStringList{"text:felt"});

    // Blanks are text; null is empty.
    search->SetValue(QStringLiteral("   "));
    fixture.Harness().Settle();
    EXPECT_TRUE(ClearShown(search));
    search->SetValue(QString());
    fixture.Harness().Settle();
    EXPECT_EQ(EntryText(search), QString());
    EXPECT_FALSE(ClearShown(search));
}

TEST_F(SearchBoxesTest, SearchEntryViewTypingAndClosing) {
    EXPECT_EQ(Part(closable, "EntryControl")->property("placeholderText").toString(), QStringLiteral("Search"));
    TypeInto(closable, QStringLiteral("a"));
    EXPECT_EQ(closable->Value(), QStringLiteral("a"));
    EXPECT_EQ(runs.log, QStringList{"text:a"});

    // Closing with a text: emptied first (the text command runs), then the close command.
    fixture.Harness().Type(QStringLiteral("bc"));
    runs.log.clear();
    fixture.Harness().Click(Part(closable, "CloseButton"));
    EXPECT_EQ(closable->Value(), QString(""));
    EXPECT_EQ(EntryText(closable), QString());
    EXPECT_EQ(runs.log, (QStringList{"text:", "close:"}));

    // Closing an empty field: only the close command.
    runs.log.clear();
    fixture.Harness().Click(Part(closable, "CloseButton"));
    EXPECT_EQ(runs.log, QStringList{"close:"});

    // The magnifier's tap does nothing.
    runs.log.clear();
    fixture.Harness().Click(Part(closable, "SearchButton"));
    EXPECT_TRUE(runs.log.isEmpty());
    EXPECT_EQ(closable->Value(), QString(""));

    // Its placeholder is the fixed English text; the search box's follows the language.
    fixture.Harness().SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(Part(closable, "EntryControl")->property("placeholderText").toString(), QStringLiteral("Search"));
    EXPECT_EQ(Part(search, "EntryControl")->property("placeholderText").toString(), QStringLiteral("Suchen"));
    fixture.Screenshot(QStringLiteral("search-boxes-de"));
    fixture.Harness().SetLanguage(QStringLiteral("en"));
}

} // namespace
