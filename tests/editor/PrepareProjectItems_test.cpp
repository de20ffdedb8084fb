// The mat and material rows of the prepare-project popups and the list model
// that shows them.
#include "editor/prepare/CraftingMaterialItem.h"
#include "pages/project/CraftingProjectMaterialItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "editor/prepare/ObjectListModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using editor::CraftingMaterialItem;
using editor::CraftingProjectMatItem;
using editor::ObjectListModel;
using Size = cutter::CraftingMachineSize;

namespace {

std::shared_ptr<CraftingProjectMatItem> Mat(const char* key, float height, float width) {
    return std::make_shared<CraftingProjectMatItem>(QString::fromLatin1(key), height, width, QStringLiteral("i"),
                                                    QStringLiteral("img"), QStringLiteral("text"),
                                                    QStringLiteral("(1 x 1mm)"));
}

} // namespace

TEST(PrepareProjectItems, MatRowWrapsItsMat) {
    const auto mat = Mat("24-inch-by-12-inch-portrait", 609.6f, 304.8f);
    EXPECT_EQ(mat->CraftingMat().Key(), "24-inch-by-12-inch-portrait");
    EXPECT_EQ(mat->CraftingMat().HeightInMm(), 609.6f);
    EXPECT_EQ(mat->CraftingMat().WidthInMm(), 304.8f);
    EXPECT_EQ(mat->CraftingMat().MatIcon(), "i");
    EXPECT_EQ(mat->CraftingMat().MatImage(), "img");
    EXPECT_EQ(mat->CraftingMat().Text(), "text");
    EXPECT_EQ(mat->MatIcon(), "i");
    EXPECT_EQ(mat->Text(), "text");
    EXPECT_EQ(mat->MetricText(), "(1 x 1mm)");
    EXPECT_FALSE(mat->IsSelected());
}

TEST(PrepareProjectItems, MatsFitMachinesByWidthOnly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float height;
        float width;
        Size machine;
        bool fits;
    };
    const Case cases[] = {
        {304.8f, 304.8f, Size::_12inch, true},   {609.6f, 304.8f, Size::_12inch, true},
        {304.8f, 609.6f, Size::_12inch, false},  {609.6f, 609.6f, Size::_12inch, false},
        {-1.f, -1.f, Size::_12inch, true},       {1.f, std::nextafter(304.8f, 1000.f), Size::_12inch, false},
        {304.8f, 609.6f, Size::_24inch, true},   {609.6f, 609.6f, Size::_24inch, true},
        {-1.f, -1.f, Size::_24inch, true},       {1.f, std::nextafter(609.6f, 1000.f), Size::_24inch, false},
        {1.f, nan, Size::_12inch, false},        {1.f, nan, Size::_24inch, false},
        {609.6f, 609.6f, Size::unknown, true},   {1.f, nan, Size::unknown, true},
        {304.8f, 304.8f, Size::_c16inch, false}, {-1.f, -1.f, Size::_c16inch, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mat("m", c.height, c.width)->FitsMachineSize(c.machine), c.fits)
            << c.height << " x " << c.width << " on " << static_cast<int>(c.machine);
    }
}

TEST(PrepareProjectItems, RowsAnnounceChangedValuesOnce) {
    const auto mat = Mat("m", 1, 1);
    CraftingMaterialItem material;
    QStringList raised;
    for (shell::BindableBase* item : {static_cast<shell::BindableBase*>(mat.get()), static_cast<shell::BindableBase*>(&material)})
        QObject::connect(item, &shell::BindableBase::propertyRaised, [&](const QString& name) { raised << name; });
    mat->SetMatIcon("i");
    mat->SetIsSelected(false);
    material.SetIsSelected(false);
    EXPECT_TRUE(raised.isEmpty());
    mat->SetMatIcon("j");
    mat->SetIsSelected(true);
    mat->SetIsSelected(true);
    material.SetKey("vinyl");
    material.SetKey("vinyl");
    material.SetText("Vinyl");
    material.SetIsSelected(true);
    EXPECT_EQ(raised, (QStringList{"MatIcon", "IsSelected", "Key", "Text", "IsSelected"}));
    // A new material row carries nothing of a catalogue entry.
    const CraftingMaterialItem blank;
    EXPECT_TRUE(blank.Key().isNull());
    EXPECT_TRUE(blank.BladeKey.isNull());
    EXPECT_EQ(blank.CutForce, 0);
    EXPECT_EQ(blank.CutForceMatless, 0);
    EXPECT_TRUE(blank.AllowCut.isNull());
}

TEST(PrepareProjectItems, ListModelShowsPropertiesAsRolesAndFollowsThem) {
    ObjectListModel model(CraftingMaterialItem::staticMetaObject);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    std::vector<std::shared_ptr<CraftingMaterialItem>> rows;
    for (const char* key : {"vinyl", "foam"}) {
        auto item = std::make_shared<CraftingMaterialItem>();
        item->SetKey(QString::fromLatin1(key));
        rows.push_back(item);
        model.append(item);
    }
    ASSERT_EQ(model.rowCount(), 2);
    const auto roles = model.roleNames();
    const int key = roles.key("Key"), selected = roles.key("IsSelected"), item = roles.key("item");
    EXPECT_EQ(model.data(model.index(1), key).toString(), "foam");
    EXPECT_EQ(model.data(model.index(0), item).value<QObject*>(), rows[0].get());
    EXPECT_EQ(model.at(1), rows[1].get());
    EXPECT_EQ(model.at(2), nullptr);
    EXPECT_EQ(model.indexOf(rows[1].get()), 1);

    rows[1]->SetIsSelected(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{selected});
    EXPECT_TRUE(model.data(model.index(1), selected).toBool());

    // Cleared rows no longer report, though their owners keep them.
    model.clear();
    rows[0]->SetIsSelected(true);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(changed.count(), 1);
}

// A material cell's nine glyph slots in reading order: an index outside them
// stores and announces nothing; a change announces its own slot once.
TEST(PrepareProjectItems, AMaterialCellsSlotsTakeOnlyTheirOwnIndexAndAnnounceEachChangeOnce) {
    editor::CraftingProjectMaterialItem cell;
    QStringList raised;
    QObject::connect(&cell, &editor::CraftingProjectMaterialItem::propertyRaised,
                     [&](const QString& name) { raised << name; });
    const QString pen(QChar(0xEA13)), cut(QChar(0xEA0A));
    cell.SetIcon(9, pen);
    cell.SetIcon(-1, pen);
    EXPECT_TRUE(raised.isEmpty());
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(cell.Icon(slot), QString()) << slot;
    cell.SetIcon(0, pen);
    cell.SetIcon(0, pen);
    cell.SetIcon(8, cut);
    cell.SetIcon(4, cut);
    EXPECT_EQ(raised, (QStringList{"IconTopLeft", "IconBottomRight", "IconCenterMiddle"}));
    EXPECT_EQ(cell.property("IconTopLeft").toString(), pen);
    EXPECT_EQ(cell.property("IconBottomRight").toString(), cut);
    EXPECT_EQ(cell.Icon(4), cut);
}
