// The dialog frame sizer on real items: a dialog's backdrop as the hosting
// page, frames with and without margins, the worked sizes, a width left alone
// when it already fits, and frames with no page above them.
#include "shell/dialogs/DialogFrameSizer.h"
#include "shell/dialogs/DialogHost.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using shell::DialogFrameSizer;

namespace {

struct Margins {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class Framed {
public:
    Framed(QSizeF pageSize, Margins m = {}) {
        page.setSize(pageSize);
        frame.setParentItem(&page);
        frame.setSize({10, 10});
        frame.setProperty("leftMargin", m.left);
        frame.setProperty("topMargin", m.top);
        frame.setProperty("rightMargin", m.right);
        frame.setProperty("bottomMargin", m.bottom);
    }
    shell::DialogHost page;
    QQuickItem frame;
};

TEST(DialogFrameSizer, FitsTheFrameToItsPageWithinTheMaximum) {
    struct Case {
        const char* name;
        QSizeF page;
        Margins margins;
        QSizeF maximum;
        QSizeF expected;
    };
    const Case cases[] = {
        {"margins below 60", {1000, 700}, {24, 24, 24, 24}, {900, 691}, {880, 580}},
        {"a larger left margin", {1000, 700}, {80, 0, 0, 0}, {900, 691}, {860, 580}},
        {"margins above 60", {1000, 900}, {100, 90, 70, 80}, {2000, 2000}, {830, 730}},
        {"both maximums", {1280, 1200}, {}, {528, 691}, {528, 691}},
        {"the height's maximum only", {700, 1200}, {}, {656, 691}, {580, 691}},
        {"a page of 100", {100, 100}, {}, {528, 691}, {0, 0}},
        {"a page just inside the allowances", {130, 121}, {}, {528, 691}, {10, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framed f(c.page, c.margins);
        DialogFrameSizer::OnSizeChangedWidth(&f.frame, c.maximum.width());
        DialogFrameSizer::OnSizeChangedHeight(&f.frame, c.maximum.height());
        EXPECT_EQ(f.frame.size(), c.expected);
    }
}

TEST(DialogFrameSizer, TheWidthIsWrittenOnlyWhenItDiffersTheHeightAlways) {
    Framed f({1000, 700});
    // A bound size survives a write that is not made and goes with one that is.
    f.frame.bindableWidth().setBinding([] { return 880.0; });
    f.frame.bindableHeight().setBinding([] { return 580.0; });
    DialogFrameSizer::OnSizeChangedWidth(&f.frame, 900);
    DialogFrameSizer::OnSizeChangedHeight(&f.frame, 691);
    EXPECT_TRUE(f.frame.bindableWidth().hasBinding());
    EXPECT_FALSE(f.frame.bindableHeight().hasBinding());

    f.page.setWidth(900);
    DialogFrameSizer::OnSizeChangedWidth(&f.frame, 900);
    EXPECT_FALSE(f.frame.bindableWidth().hasBinding());
    EXPECT_EQ(f.frame.width(), 780);
}

TEST(DialogFrameSizer, WithoutAPageAboveNothingChanges) {
    QQuickItem plain;
    plain.setSize({1000, 1000});
    QQuickItem frame(&plain);
    frame.setSize({10, 20});
    QQuickItem alone;
    alone.setSize({30, 40});
    for (QQuickItem* item : {&frame, &alone}) {
        DialogFrameSizer::OnSizeChangedWidth(item, 500);
        DialogFrameSizer::OnSizeChangedHeight(item, 500);
        EXPECT_EQ(DialogFrameSizer::FindPage(item), nullptr);
        EXPECT_TRUE(std::isnan(DialogFrameSizer::AvailableHeight(item)));
    }
    EXPECT_EQ(frame.size(), QSizeF(10, 20));
    EXPECT_EQ(alone.size(), QSizeF(30, 40));

    // A page is never its own page; the search starts at the parent.
    shell::DialogHost outer;
    shell::DialogHost inner(&outer);
    EXPECT_EQ(DialogFrameSizer::FindPage(&inner), &outer);
    EXPECT_EQ(DialogFrameSizer::FindPage(&outer), nullptr);
}

TEST(DialogFrameSizer, FollowsItsPageOncePlacedThere) {
    shell::DialogHost page;
    page.setSize({1280, 800});
    QQuickItem frame;
    frame.setProperty("margin", 24);
    DialogFrameSizer sizer;
    sizer.setMaxFrameWidth(528);
    sizer.setMaxFrameHeight(691);
    int resized = 0;
    QObject::connect(&sizer, &DialogFrameSizer::pageResized, [&] { ++resized; });
    sizer.setFrame(&frame);
    EXPECT_EQ(sizer.page(), nullptr);
    EXPECT_EQ(resized, 0);

    frame.setParentItem(&page);
    EXPECT_EQ(sizer.page(), &page);
    EXPECT_EQ(frame.size(), QSizeF(528, 680));
    page.setSize({600, 500});
    EXPECT_EQ(frame.size(), QSizeF(480, 380));
    EXPECT_GE(resized, 3);
}

} // namespace
