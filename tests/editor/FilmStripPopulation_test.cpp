// The strip fills on its timer: a small design from the first tick, a larger
// one after a second, one entry per 50 ms, a burst of edits once, a hidden
// strip never. Times are lower bounds (timers are never early); the upper
// ones are generous for a loaded machine.
#include "FilmStripTestSupport.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VM = editor::CraftingMachineCanvasPageViewModel;

// Milliseconds after the start at which each row arrived, and how often the
// strip was emptied and the spinner seen.
struct FillRecorder {
    explicit FillRecorder(VM& vm) : vm(vm) {
        clock.start();
        QObject::connect(vm.Filmstrip()->FilmStrip(), &QAbstractItemModel::rowsInserted, &context,
                         [this] { arrivals.push_back(clock.elapsed()); });
        QObject::connect(vm.Filmstrip()->FilmStrip(), &QAbstractItemModel::modelReset, &context, [this] { ++resets; });
        QObject::connect(vm.Filmstrip(), &shell::BindableBase::propertyRaised, &context, [this, &vm](const QString& name) {
            if (name == QLatin1String("IsFilmstripSpinnerVisible") && vm.Filmstrip()->IsFilmstripSpinnerVisible())
                spinnerSeen = true;
        });
    }
    bool WaitForRows(int rows, int ms) {
        return QTest::qWaitFor([&] { return vm.Filmstrip()->FilmStrip()->count() == rows; }, ms);
    }
    VM& vm;
    QObject context;
    QElapsedTimer clock;
    std::vector<qint64> arrivals;
    int resets = 0;
    bool spinnerSeen = false;
};

std::string Leaves(int count) {
    std::string design;
    for (int i = 0; i < count; ++i)
        design += Leaf(("L" + std::to_string(i)).c_str(), 10 + 3 * i);
    return design;
}

// A late tick makes the next one come early: the rows keep the 50 ms pace on average.
void ExpectSteps(const std::vector<qint64>& arrivals) {
    ASSERT_GE(arrivals.size(), 2u);
    const double pace = double(arrivals.back() - arrivals.front()) / double(arrivals.size() - 1);
    EXPECT_GE(pace, 48) << "one entry per tick";
}

TEST(FilmStripPopulation, ASmallDesignFillsFromTheFirstTick) {
    EditorFixture f;
    f.Open(OpenKyx(Leaves(3)));
    f.vm->Filmstrip()->SetShowFilmStrip(true);
    FillRecorder fill(*f.vm);
    f.vm->Update_PopulateFilmstrip_SaveKYX();
    EXPECT_EQ(f.vm->Filmstrip()->FilmStrip()->count(), 0);
    ASSERT_TRUE(fill.WaitForRows(5, 3000));
    ASSERT_EQ(fill.arrivals.size(), 5u);
    EXPECT_GE(fill.arrivals[0], 95) << "step 0 at the first tick clears, the first entry at the second";
    EXPECT_LT(fill.arrivals[0], 900) << "no second of waiting";
    ExpectSteps(fill.arrivals);
    EXPECT_EQ(Words(f.vm->Filmstrip()->FilmStrip()->items()).join(' '), "start L0 L1 L2 end");
    EXPECT_EQ(f.vm->Filmstrip()->IconFilmStripItem()->EmptyStartItem(), f.vm->Filmstrip()->FilmStrip()->at(0));
    EXPECT_TRUE(fill.spinnerSeen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.vm->Filmstrip()->IsFilmstripSpinnerVisible(); }, 1000)) << "spinner lowered";
}

TEST(FilmStripPopulation, ALargerDesignWaitsASecondThenFillsOneEntryPerTick) {
    EditorFixture f;
    f.Open(OpenKyx(Leaves(8)));
    f.vm->Filmstrip()->SetShowFilmStrip(true);
    FillRecorder fill(*f.vm);
    f.vm->Update_PopulateFilmstrip_SaveKYX();
    QTest::qWait(900);
    EXPECT_EQ(f.vm->Filmstrip()->FilmStrip()->count(), 0) << "empty for a second";
    ASSERT_TRUE(fill.WaitForRows(10, 5000));
    EXPECT_GE(fill.arrivals[0], 1045);
    ExpectSteps(fill.arrivals);
}

TEST(FilmStripPopulation, ABurstOfEditsFillsTheStripOnce) {
    EditorFixture f;
    f.Open(OpenKyx(Leaves(8)));
    f.vm->Filmstrip()->SetShowFilmStrip(true);
    FillRecorder fill(*f.vm);
    f.vm->OnSelectAll();
    for (int i = 0; i < 10; ++i) {
        f.vm->OnMove(1, 0);
        QTest::qWait(40);
    }
    ASSERT_TRUE(fill.WaitForRows(10, 5000));
    QTest::qWait(300);
    EXPECT_EQ(fill.arrivals.size(), 10u) << "one population's rows only";
    EXPECT_LE(fill.resets, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.vm->Filmstrip()->IsFilmstripSpinnerVisible(); }, 1000));
}

TEST(FilmStripPopulation, AHiddenStripIsNeverFilledAndNeverSpins) {
    EditorFixture f;
    f.Open(OpenKyx(Leaves(3)));
    FillRecorder fill(*f.vm);
    f.vm->OnSelectAll();
    f.vm->OnMove(1, 0);
    QTest::qWait(400);
    EXPECT_EQ(f.vm->Filmstrip()->FilmStrip()->count(), 0);
    EXPECT_FALSE(fill.spinnerSeen);
    EXPECT_EQ(f.vm->Filmstrip()->FilmstripUpdateCounter(), 0);
}

// A hidden strip is filled anew when shown: hiding it stops a fill under way
// and lets its entries go, and edits meanwhile add none.
TEST(FilmStripPopulation, HidingTheStripWhileItFillsStopsTheFillAndLetsItsEntriesGo) {
    EditorFixture f;
    f.Open(OpenKyx(Leaves(3)));
    f.vm->Filmstrip()->SetShowFilmStrip(true);
    FillRecorder fill(*f.vm);
    f.vm->Update_PopulateFilmstrip_SaveKYX();
    ASSERT_TRUE(fill.WaitForRows(2, 3000));
    const QPointer<editor::FilmStripCraftingItem> entry = f.vm->Filmstrip()->FilmStrip()->items().front().get();
    f.vm->Filmstrip()->OnToggleShowFilmStrip();
    f.vm->OnSelectAll();
    f.vm->OnDeleteSelected();
    QTest::qWait(300);
    EXPECT_EQ(f.vm->Filmstrip()->FilmStrip()->count(), 0) << "no entry is added or kept";
    EXPECT_TRUE(entry.isNull()) << "the entries are freed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.vm->Filmstrip()->IsFilmstripSpinnerVisible(); }, 1000));

    // Shown again, it fills with what the design has now.
    f.vm->Filmstrip()->OnToggleShowFilmStrip();
    f.vm->Update_PopulateFilmstrip_SaveKYX();
    EXPECT_TRUE(fill.WaitForRows(2, 3000)) << "start and end around no element";
}

TEST(FilmStripPopulation, AGoneViewModelEndsItsPopulation) {
    EditorFixture f;
    f.Open(OpenKyx(Leaves(3)));
    f.vm->Filmstrip()->SetShowFilmStrip(true);
    f.vm->Update_PopulateFilmstrip_SaveKYX();
    QTest::qWait(120);
    f.vm.reset();
    QTest::qWait(200);
    SUCCEED() << "no tick reached the gone view model";
}

} // namespace
