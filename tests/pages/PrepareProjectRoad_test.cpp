// The prepare-project popups on the user's way: a saved 24-inch machine in the
// editor, Start from its Output menu, the two-step popup over the dimmed
// editor, then the project page's three single popups. Simulated cutter on
// 127.9.76.n.
#include "SendToCutterTestSupport.h"

#include "editor/prepare/CraftingMaterialItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace sendtest;

namespace {

constexpr int kGroup = 76;

// The colour of the window at the item's top-left corner, just outside it.
QColor Beside(QQuickItem* item, const QImage& shot) {
    const QPointF corner = item->mapToScene(QPointF(-4, -4));
    return shot.pixelColor(corner.toPoint() * shot.devicePixelRatio());
}

} // namespace

TEST(PrepareProjectRoad, FromTheEditorsStartOverThePopupToTheProjectPagesChoices) {
    Simulator sim(kGroup, 1);
    DialogOptions options;
    options.fromEditor = true;
    Dialog d(options);
    d.StartFromEditor(Dialog::SavedMachine(cutter::CraftingMachineConnectionType::wifi, sim.address,
                                           QStringLiteral("a4:c1:38:0f:22:9e"), cutter::CraftingMachineSize::_24inch),
                      CutPathXml() + CutPathXml("#cc2020"));
    // The card over the editor, which shows through half darkened.
    QQuickItem* card = d.Find("prepareProjectCard");
    ASSERT_TRUE(card && card->isVisible());
    EXPECT_EQ(card->size(), QSizeF(352, 600));
    const QImage shot = d.harness->Screenshot(QStringLiteral("prepare-road-over-editor"));
    const QColor around = Beside(card, shot);
    EXPECT_LT(around.lightness(), 160) << qPrintable(around.name());
    EXPECT_GT(around.lightness(), 0) << "the editor shows through";
    // The 24-inch machine offers every mat and starts on its own.
    EXPECT_NE(d.Find("mat_4"), nullptr);
    EXPECT_EQ(d.harness->Find("radio", d.Find("mat_3"))->property("text").toString(), QString(QChar(0xE986)));

    d.Click("nextButton");
    d.Click("material_1");
    QTest::qWait(1100);
    d.Click("nextButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == QStringLiteral("CraftingProject"); })) << d.TopName().toStdString();
    auto* project = qobject_cast<editor::CraftingProjectViewModel*>(d.harness->Navigation().TopViewModel());
    ASSERT_TRUE(project);
    EXPECT_EQ(project->SelectedCraftingMat()->CraftingMat().Key(), QStringLiteral("24-inch-by-12-inch-landscape"));

    // Each of the project page's choices opens its own popup; OK brings the choice back.
    struct Choice {
        const char* button;
        const char* popup;
        const char* pick;
    };
    const Choice choices[] = {{"editMat", "PrepareProjectMatPopUp", "mat_4"},
                              {"editMaterial", "PrepareProjectMaterialOption", "material_0"},
                              {"editSize", "PrepareProjectMaterialSizePopUp", nullptr}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.popup);
        QTest::qWait(1100);
        d.Click(c.button);
        ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == QString::fromLatin1(c.popup); }));
        d.harness->Settle();
        d.harness->Screenshot(QStringLiteral("prepare-road-%1").arg(QString::fromLatin1(c.popup)));
        if (c.pick)
            d.Click(c.pick);
        d.Click("okButton");
        ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == QStringLiteral("CraftingProject"); }));
    }
    EXPECT_EQ(project->SelectedCraftingMat()->CraftingMat().Key(), QStringLiteral("24-inch-by-24"));
    EXPECT_EQ(project->SelectedCraftingMaterial()->Key(), QStringLiteral("custom-basic-blade"));
}
