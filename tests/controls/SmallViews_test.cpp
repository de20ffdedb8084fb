// Tooltips on a real hover at each side with the latest text, none for an
// empty text or an unknown side; attached decoration values stored without
// changing the layout; the aspect-ratio view and the special frames.
#include "ControlFixture.h"

#include "controls/platform/ElementDecoration.h"
#include "controls/platform/TooltipEffect.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqml.h>
#include <gtest/gtest.h>

using testing_support::ControlFixture;

namespace {

controls::TooltipEffectAttached* Tooltip(QQuickItem* item) {
    return qobject_cast<controls::TooltipEffectAttached*>(qmlAttachedPropertiesObject<controls::TooltipEffect>(item, false));
}

void Hover(QQuickWindow& window, QQuickItem* item) {
    QTest::mouseMove(&window, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
}

void HoverAway(QQuickWindow& window) { QTest::mouseMove(&window, {2, 2}); }

} // namespace

TEST(TooltipEffect, ShownOnHoverAtEachSideWithTheLatestText) {
    ControlFixture fixture({480, 360});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Item {
    anchors.fill: parent
    AppButton { objectName: "target"; x: 180; y: 150; width: 100; text: "Hover me"
                TooltipEffect.text: "First" }
    AppButton { objectName: "empty"; x: 20; y: 20; text: "Empty"; TooltipEffect.position: 3 }
    AppButton { objectName: "odd"; x: 20; y: 280; text: "Side 7"; TooltipEffect.text: "Never"
                TooltipEffect.position: 7 }
}
)")),
              nullptr);
    QQuickWindow& window = fixture.Harness().Window();
    QQuickItem* target = fixture.Find(QStringLiteral("target"));
    controls::TooltipEffectAttached* effect = Tooltip(target);
    ASSERT_NE(effect, nullptr);

    struct Side {
        int position;
        const char* text;
        const char* name;
    };
    const Side sides[] = {{0, "Below", "bottom"}, {1, "Right of it", "right"}, {2, "Left of it", "left"},
                          {3, "Above", "top"}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        HoverAway(window);
        effect->setPosition(side.position);
        effect->setText(QStringLiteral("Stale"));
        effect->setText(QString::fromLatin1(side.text));
        Hover(window, target);
        ASSERT_NE(effect->toolTip(), nullptr);
        QObject* tip = effect->toolTip();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tip->property("opened").toBool(); }, 5000));
        EXPECT_EQ(tip->property("text").toString(), QString::fromLatin1(side.text));
        const QRectF box(tip->property("x").toReal(), tip->property("y").toReal(), tip->property("width").toReal(),
                         tip->property("height").toReal());
        switch (side.position) {
        case 0: EXPECT_GE(box.top(), target->height()); break;
        case 1: EXPECT_GE(box.left(), target->width()); break;
        case 2: EXPECT_LE(box.right(), 0); break;
        case 3: EXPECT_LE(box.bottom(), 0); break;
        }
        fixture.Screenshot(QStringLiteral("tooltip-%1").arg(QLatin1String(side.name)));
    }
    // One tooltip per item, whatever the number of text changes.
    EXPECT_EQ(effect->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    // Cleared text: the tooltip goes and does not come back.
    effect->setText(QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !effect->toolTip()->property("visible").toBool(); }, 5000));
    HoverAway(window);
    Hover(window, target);
    QTest::qWait(600);
    EXPECT_FALSE(effect->toolTip()->property("visible").toBool());

    // No text, or a side outside 0 to 3: nothing shows.
    for (const char* name : {"empty", "odd"}) {
        SCOPED_TRACE(name);
        QQuickItem* item = fixture.Find(QLatin1String(name));
        HoverAway(window);
        Hover(window, item);
        QTest::qWait(600);
        controls::TooltipEffectAttached* other = Tooltip(item);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->toolTip() == nullptr || !other->toolTip()->property("visible").toBool());
    }
}

TEST(ElementDecoration, StoredWithoutChangingTheLayout) {
    ControlFixture fixture;
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Row {
    AppLabel { objectName: "plain"; text: "Plain" }
    AppLabel { objectName: "padded"; text: "Padded"; ElementPadding.padding: [4]
               ElementBorder.borderColor: "red"; ElementBorder.cornerRadius: 12 }
    AppLabel { objectName: "after"; text: "After" }
    AppLabel { objectName: "pair"; text: "Pair"; ElementPadding.padding: [24, 8] }
}
)")),
              nullptr);
    QQuickItem* plain = fixture.Find(QStringLiteral("plain"));
    QQuickItem* padded = fixture.Find(QStringLiteral("padded"));
    QQuickItem* after = fixture.Find(QStringLiteral("after"));
    EXPECT_EQ(controls::ElementPadding::GetPadding(padded), (QList<qreal>{4, 4, 4, 4}));
    EXPECT_EQ(controls::ElementPadding::GetPadding(fixture.Find(QStringLiteral("pair"))), (QList<qreal>{24, 8, 24, 8}));
    EXPECT_EQ(controls::ElementPadding::GetPadding(plain), (QList<qreal>{0, 0, 0, 0}));
    auto* border = qobject_cast<controls::ElementBorderAttached*>(
        qmlAttachedPropertiesObject<controls::ElementBorder>(padded, false));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->BorderColor(), QColor(Qt::red));
    EXPECT_EQ(border->CornerRadius(), 12);
    EXPECT_FALSE(border->BackgroundColor().isValid());
    // The padded label sits and sizes as its text alone would.
    EXPECT_EQ(padded->x(), plain->width());
    EXPECT_EQ(after->x(), padded->x() + padded->width());
    EXPECT_EQ(padded->height(), plain->height());
}

TEST(AspectRatio, KeepsHeightAtRatioTimesWidth) {
    struct Row {
        const char* ratio; // QML value
        double width, height;
        double wantWidth, wantHeight;
    };
    const Row rows[] = {
        {"0.5", 400, 300, 400, 200},
        {"undefined", 400, 300, 400, 300},
        {"0.5", 0, 300, 0, 0},
        {"1.25", 160, 10, 160, 200},
    };
    ControlFixture fixture({480, 420});
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.ratio) + " " + std::to_string(row.width) + "x" + std::to_string(row.height));
        ASSERT_NE(fixture.Show(QStringLiteral("AspectRatio { objectName: \"view\"; ratio: %1; width: %2; height: %3\n"
                                              "Rectangle { anchors.fill: parent; color: Theme.AccentColor } }")
                                   .arg(QLatin1String(row.ratio))
                                   .arg(row.width)
                                   .arg(row.height)),
                  nullptr);
        QQuickItem* view = fixture.Find(QStringLiteral("view"));
        EXPECT_EQ(view->width(), row.wantWidth);
        EXPECT_EQ(view->height(), row.wantHeight);
    }
    // In a layout the view asks for its height; a later width keeps the ratio.
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Column {
    width: 300
    AspectRatio { objectName: "view"; ratio: 0.5; width: parent.width
                  Rectangle { anchors.fill: parent; color: Theme.AccentColor } }
    Rectangle { objectName: "below"; width: 300; height: 20; color: Theme.DividerBackgroundColor }
}
)")),
              nullptr);
    QQuickItem* view = fixture.Find(QStringLiteral("view"));
    EXPECT_EQ(view->height(), 150);
    EXPECT_EQ(fixture.Find(QStringLiteral("below"))->y(), 150);
    view->parentItem()->setWidth(400);
    fixture.Harness().Settle();
    EXPECT_EQ(view->height(), 200);
    EXPECT_EQ(fixture.Find(QStringLiteral("below"))->y(), 200);
    fixture.Screenshot("aspectratio");

    // A height the page binds comes back, still bound, once the ratio is unset.
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Item {
    objectName: "frame"; width: 400; height: 300
    AspectRatio { objectName: "view"; ratio: 0.5; width: 400; height: parent.height / 3 }
}
)")),
              nullptr);
    view = fixture.Find(QStringLiteral("view"));
    EXPECT_EQ(view->height(), 200);
    view->setProperty("ratio", QVariant());
    EXPECT_EQ(view->height(), 100);
    fixture.Find(QStringLiteral("frame"))->setHeight(360);
    EXPECT_EQ(view->height(), 120);
}

TEST(SmallViews, FramesAndPlainViews) {
    ControlFixture fixture({480, 320});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Column {
    x: 12; y: 12; spacing: 8
    FrameWithBorderWidth { objectName: "bordered"; width: 200; borderWidth: 6; borderColor: Theme.DividerColor
                           AppLabel { text: "FrameWithBorderWidth" } }
    FrameWithCustomCorners { objectName: "corners"; width: 200; cornerRadii: [20, 0, 20, 0]
                             AppLabel { text: "FrameWithCustomCorners" } }
    FrameWithBorderWidth { objectName: "panel"; width: 200; styleClass: ["EmbroideryPanel"] }
    NoFontPaddingLabel { objectName: "label"; text: "NoFontPaddingLabel" }
    CustomSlider { objectName: "slider" }
    CustomPicker { objectName: "picker"; model: ["One", "Two"] }
    CustomContentView { objectName: "content"; width: 10; height: 10 }
    CustomScrollView { objectName: "scroll"; width: 100; height: 20 }
}
)")),
              nullptr);
    fixture.SetTheme(shell::AppTheme::Dark);
    QQuickItem* bordered = fixture.Find(QStringLiteral("bordered"));
    QQuickItem* corners = fixture.Find(QStringLiteral("corners"));
    // The frame style reaches the derived frames; their own values are stored only.
    EXPECT_EQ(bordered->property("backgroundColor").value<QColor>(), QColor::fromRgba(0xFF383838));
    EXPECT_EQ(corners->property("backgroundColor").value<QColor>(), QColor::fromRgba(0xFF383838));
    EXPECT_EQ(bordered->property("borderWidth").toDouble(), 6);
    EXPECT_EQ(corners->property("cornerRadius").toDouble(), 0);
    EXPECT_EQ(corners->property("cornerRadii").toList().size(), 4);
    EXPECT_EQ(fixture.Find(QStringLiteral("panel"))->property("backgroundColor").value<QColor>(),
              QColor::fromRgba(0xFF383838));
    // The label takes no text style: in the dark theme it keeps a plain text's
    // black (its face and size are the application's default font).
    EXPECT_EQ(fixture.Find(QStringLiteral("label"))->property("color").value<QColor>(), QColor(Qt::black));
    fixture.Screenshot("smallviews-dark");
}
