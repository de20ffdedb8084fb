// The behaviors in a real window: the input formatters undo typed edits by
// their pattern (entry and editor, anchored or not, empty texts, unset and
// invalid patterns, a target of the wrong kind), and the scroll behavior
// brings a selected card of 50 into view with and without header items.
#include "ControlFixture.h"

#include "controls/behaviors/ScrollToSelectedFileBehavior.h"

#include <QTest>
#include <gtest/gtest.h>

using testing_support::ControlFixture;

namespace {

const QString formatterPage = QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 20
    CustomEntry { id: entry; objectName: "entry"; width: 300; height: 44 }
    TextArea { id: editor; objectName: "editor"; width: 300; height: 100 }
    CustomEntry { id: plain; objectName: "plain"; width: 300; height: 44 }
    RegExpEntryInputFormatter { objectName: "entryFormatter"; target: entry }
    RegExpEditorInputFormatter { objectName: "editorFormatter"; target: editor }
    RegExpEditorInputFormatter { objectName: "misplaced"; target: plain; regExp: "^$" }
}
)");

struct FormatterCase {
    const char* view;
    QVariant pattern;  // invalid: unset
    QString keys;      // typed; '<' is a backspace, '\n' Enter
    QString expected;
};

TEST(InputFormatters, TypedEditsWithoutAMatchAreUndone) {
    ControlFixture fixture({480, 320});
    ASSERT_NE(fixture.Show(formatterPage), nullptr);
    const FormatterCase cases[] = {
        {"entry", "^[0-9]*$", "12a3", "123"},
        {"entry", "^[0-9]*$", "4 5", "45"},
        {"entry", "[0-9]", "a1b", "1b"},                      // a match anywhere keeps the text
        {"entry", "^[0-9]+$", "12<<", ""},                    // an empty text is always kept
        {"entry", "^[A-Z]+$", "Ab", "A"},                     // case-sensitive
        {"entry", "(", "a(", "a("},                           // invalid: every text kept
        {"entry", QVariant(), "xyz", "xyz"},                  // unset: every text kept
        {"entry", "", "any", "any"},                          // the empty pattern matches everywhere
        {"editor", "^[a-z\\n]*$", "ab\nC1d", "ab\nd"},
        {"plain", QVariant(), "text", "text"},                // an entry is no editor's target
    };
    for (const FormatterCase& row : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(row.view, row.pattern.toString(), row.keys).toStdString());
        QQuickItem* view = fixture.Find(QString::fromLatin1(row.view));
        const bool isEditor = qstrcmp(row.view, "editor") == 0;
        if (qstrcmp(row.view, "plain") != 0) {
            QObject* formatter = view->parentItem()->findChild<QObject*>(isEditor ? "editorFormatter" : "entryFormatter");
            formatter->setProperty("regExp", row.pattern.isValid() ? row.pattern.toString() : QString());
        }
        view->setProperty("text", QString());
        fixture.Harness().Click(view);
        for (const QChar key : row.keys) {
            if (key == QLatin1Char('<'))
                QTest::keyClick(&fixture.Harness().Window(), Qt::Key_Backspace);
            else if (key == QLatin1Char('\n'))
                QTest::keyClick(&fixture.Harness().Window(), Qt::Key_Return);
            else
                QTest::keyClick(&fixture.Harness().Window(), key.toLatin1());
        }
        fixture.Harness().Settle();
        EXPECT_EQ(view->property("text").toString(), row.expected);
    }
    fixture.Screenshot(QStringLiteral("formatters"));
}

const QString scrollPage = QStringLiteral(R"(
Item {
    id: page
    anchors.fill: parent
    readonly property bool withHeader: %1
    ScrollView {
        id: scroll
        objectName: "ScrollControl"
        width: 480; height: 300
        contentWidth: 460
        Column {
            width: 460
            Rectangle { id: header; objectName: "HeaderStackLayout"; width: 460; height: 60; visible: page.withHeader
                        color: Theme.PanelBackground }
            AppLabel { id: recent; objectName: "RecentLabel"; height: 30; visible: page.withHeader; text: "Recent" }
            Flow {
                id: flow
                objectName: "FlexControl"
                width: 460
                Repeater {
                    model: 50
                    Rectangle {
                        required property int index
                        property string comparsionId: "file" + index + "2026-12-17T10:00"
                        width: 150; height: 100
                        color: index % 2 ? Theme.PanelButtonBackground : Theme.DividerColor
                        AppLabel { anchors.centerIn: parent; text: parent.index }
                    }
                }
            }
        }
    }
    ScrollToSelectedFileBehavior { objectName: "behavior"; scrollView: scroll; cardLayout: flow
                                   headerItems: page.withHeader ? [header, recent] : [] }
}
)");

TEST(ScrollToSelectedFileBehavior, ScrollsJustFarEnoughToASelectedCard) {
    for (const bool withHeader : {true, false}) {
        SCOPED_TRACE(withHeader ? "with header items" : "without header items");
        ControlFixture fixture({480, 320});
        ASSERT_NE(fixture.Show(scrollPage.arg(withHeader ? "true" : "false")), nullptr);
        auto* behavior = qobject_cast<controls::ScrollToSelectedFileBehavior*>(
            fixture.Find(QStringLiteral("ScrollControl"))->parentItem()->findChild<QObject*>("behavior"));
        QQuickItem* flickable = fixture.Find(QStringLiteral("ScrollControl"))->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(behavior && flickable);
        const double e = withHeader ? 90 : 0;
        const auto offset = [&] { return flickable->property("contentY").toDouble(); };

        // Cards sit three to a row of 100; the view is 300 high.
        const std::tuple<QString, double> cases[] = {
            {"file0", 0},                                  // wholly visible: stays
            {"file6", withHeader ? e : 0.0},            // row 2 ends at the edge: only the header hides it
            {"file30", e + 1100 - 300},                    // below: its bottom at the bottom edge
            {"file31", e + 1100 - 300},                    // the same row, now visible: stays
            {"file3", e + 100},                            // above: its top at the top edge
            {"file49", e + 1700 - 300},                    // the last row, the end of the content
            {"nosuch", e + 1700 - 300},                    // no card: nothing
            {"", e + 1700 - 300},                          // no selection: nothing
        };
        for (const auto& [id, expected] : cases) {
            SCOPED_TRACE(id.toStdString());
            const double before = offset();
            behavior->SetSelectedComparisonId(id.isEmpty() ? id : id + "2026-12-17T10:00");
            EXPECT_EQ(offset(), before) << "the scroll is posted";
            ASSERT_TRUE(QTest::qWaitFor([&] { return offset() == expected; }, 3000)) << offset();
            QTest::qWait(controls::ScrollToSelectedFileBehavior::ScrollMilliseconds + 50);
            EXPECT_EQ(offset(), expected);
        }
        fixture.Screenshot(withHeader ? QStringLiteral("scroll-to-card-header") : QStringLiteral("scroll-to-card"));
    }
}

} // namespace
