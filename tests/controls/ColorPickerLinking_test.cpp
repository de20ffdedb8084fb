// Linked pickers show one colour: the link hands over the linking picker's
// colour, a change travels one round and stops, an equal colour raises
// nothing, unlinking stops following, and pairs and hubs stay in step.
#include "controls/colorpicker/ColorTriangle.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using controls::colorpicker::ColorF;
using controls::colorpicker::ColorTriangle;

namespace {

const ColorF kRed = ColorF::FromRgba(1, 0, 0);
const ColorF kBlue = ColorF::FromRgba(0, 0, 1, 0.5f);

// A picker and what it raised.
struct Picker {
    std::unique_ptr<ColorTriangle> item = std::make_unique<ColorTriangle>();
    QSignalSpy changes{item.get(), &ColorTriangle::selectedColorChangedFrom};
    QSignalSpy notified{item.get(), &ColorTriangle::selectedColorChanged};

    ColorF color() const { return item->SelectedColor(); }
    void clear() {
        changes.clear();
        notified.clear();
    }
};

} // namespace

TEST(ColorPickerLinking, ANewPickerShowsMidGreyAndRaisesOnlyRealChanges) {
    Picker a;
    EXPECT_EQ(a.color(), ColorF::FromHsla(0, 0, 0.5f));
    EXPECT_EQ(a.color().ToCanvasColor(), 0xFF7F7F7Fu);
    a.item->SetSelectedColor(kRed);
    ASSERT_EQ(a.changes.count(), 1);
    EXPECT_EQ(a.changes[0][0].value<ColorF>(), ColorF::FromHsla(0, 0, 0.5f));
    EXPECT_EQ(a.changes[0][1].value<ColorF>(), kRed);
    a.item->SetSelectedColor(ColorF::FromRgba(1, 0, 0));
    EXPECT_EQ(a.changes.count(), 1) << "the same colour again";
    EXPECT_EQ(a.notified.count(), 1);
}

TEST(ColorPickerLinking, OneWayLinkCarriesChangesBothWaysInOneRound) {
    Picker a, b;
    a.item->SetSelectedColor(kRed);
    a.clear();
    a.item->SetConnectedColorPicker(b.item.get());
    EXPECT_EQ(b.color(), kRed) << "linking gives B A's colour";
    EXPECT_EQ(a.color(), kRed);
    EXPECT_EQ(a.changes.count(), 0);
    EXPECT_EQ(b.changes.count(), 1);
    EXPECT_EQ(a.item->connectedColorPicker(), b.item.get());

    b.clear();
    a.item->SetSelectedColor(kBlue);
    EXPECT_EQ(b.color(), kBlue);
    EXPECT_EQ(a.changes.count(), 1);
    EXPECT_EQ(b.changes.count(), 1);

    a.clear();
    b.clear();
    b.item->SetSelectedColor(kRed); // A follows what it links to
    EXPECT_EQ(a.color(), kRed);
    EXPECT_EQ(a.changes.count(), 1);
    EXPECT_EQ(b.changes.count(), 1);

    a.clear();
    b.clear();
    b.item->SetSelectedColor(kRed);
    a.item->SetSelectedColor(kRed);
    EXPECT_EQ(a.changes.count() + b.changes.count() + a.notified.count() + b.notified.count(), 0);

    a.item->SetConnectedColorPicker(nullptr);
    b.item->SetSelectedColor(kBlue);
    EXPECT_EQ(a.color(), kRed) << "unlinked A no longer follows";
    a.item->SetSelectedColor(ColorF::FromRgba(0, 1, 0));
    EXPECT_EQ(b.color(), kBlue) << "and no longer pushes; B keeps its colour";
}

TEST(ColorPickerLinking, PairsAndHubsStayInStep) {
    Picker a, b;
    a.item->SetConnectedColorPicker(b.item.get());
    b.item->SetConnectedColorPicker(a.item.get());
    a.clear();
    b.clear();
    for (Picker* changed : {&a, &b}) {
        changed->item->SetSelectedColor(changed == &a ? kRed : kBlue);
        EXPECT_EQ(a.color(), b.color());
        EXPECT_EQ(a.changes.count(), 1);
        EXPECT_EQ(b.changes.count(), 1);
        a.clear();
        b.clear();
    }

    Picker hub, first, second, third;
    for (Picker* member : {&first, &second, &third}) member->item->SetConnectedColorPicker(hub.item.get());
    for (Picker* changed : {&second, &hub}) {
        for (Picker* p : {&hub, &first, &second, &third}) p->clear();
        const ColorF colour = changed == &hub ? kBlue : kRed;
        changed->item->SetSelectedColor(colour);
        for (Picker* p : {&hub, &first, &second, &third}) {
            EXPECT_EQ(p->color(), colour);
            EXPECT_EQ(p->changes.count(), 1);
        }
    }
}

TEST(ColorPickerLinking, ALinkedPickerThatGoesAwayIsForgotten) {
    Picker a;
    auto b = std::make_unique<ColorTriangle>();
    a.item->SetConnectedColorPicker(b.get());
    b.reset();
    EXPECT_EQ(a.item->ConnectedColorPicker(), nullptr);
    a.item->SetSelectedColor(kBlue);
    EXPECT_EQ(a.color(), kBlue);
}
