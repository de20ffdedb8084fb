// The first window on a display, started as main() starts it, with the
// platform's own screen and the frame its window manager draws (registered to
// run on Xvfb at 1024 x 768 and 1280 x 800 under openbox, and at 1024 x 768
// without a window manager): frame and all inside the screen's available
// area, the minimum kept where the screen holds it, and the buttons at the
// bottom of the pages on the screen. Screenshots of the whole screen go to
// test-artifacts/on-screen/first-window-{framed,bare}-*. Elsewhere it is skipped.
#include "AppWindowTest.h"
#include "TestPaths.h"
#include "WaitTask.h"

#include "app/WindowFit.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "document/CraftingDocument.h"
#include "editor/imagewizard/InsertImageParameters.h"
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "shell/navigation/NavigationService.h"
#include "shell/navigation/WindowServices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using shell::NavigationParameters;

QString RectText(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

class FirstWindowTest : public AppWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a display: runs on Xvfb";
        // No screen or frame of the test's: the platform's.
        Start(QStringLiteral("SettingsPage"), std::nullopt, std::nullopt);
    }

    QQuickWindow& Window() { return *application->Window(); }
    QRect Available() { return Window().screen()->availableGeometry(); }
    bool Inside() { return Available().contains(Window().frameGeometry()); }
    void Navigate(const QString& name, const NavigationParameters& parameters = {}) {
        auto& navigation = application->Services().Navigation();
        ASSERT_TRUE(testing_support::Wait(navigation.NavigateAsync(name, parameters)).Success) << name.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !navigation.Busy(); }, 10000));
        QTest::qWait(400); // transitions and first layouts
    }
    // The item of that name on top, on the screen whole.
    void ExpectOnScreen(const char* name) {
        SCOPED_TRACE(name);
        QQuickItem* item = Shown(application->Services().Navigation().TopItem(), QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRect global(Window().mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
        EXPECT_TRUE(Available().contains(global)) << RectText(global).toStdString() << " on "
                                                  << RectText(Available()).toStdString();
    }
    void SaveScreen(const QString& name) {
        QTest::qWait(100);
        const QSize size = Window().screen()->size();
        QDir().mkpath(testing_support::ArtifactsPath("/on-screen"));
        const char* framed = Window().frameMargins().isNull() ? "bare" : "framed";
        Window().screen()->grabWindow(0).save(testing_support::ArtifactsPath(
            QStringLiteral("/on-screen/first-window-%1-%2x%3-%4.png")
                .arg(QLatin1String(framed))
                .arg(size.width())
                .arg(size.height())
                .arg(name)));
    }
};

TEST_F(FirstWindowTest, OpensInsideTheScreenFrameAndAllWithThePagesBottomButtonsOnIt) {
    // A window manager frames the window only once it is shown; the window
    // then moves and shrinks into the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Inside(); }, 5000))
        << RectText(Window().frameGeometry()).toStdString() << " on " << RectText(Available()).toStdString();
    QTest::qWait(500);
    const QMargins frame = Window().frameMargins();
    ASSERT_TRUE(Inside()) << "and stays there: " << RectText(Window().frameGeometry()).toStdString();
    const QSize room = Available().size().shrunkBy(frame);
    EXPECT_EQ(Window().minimumSize(), QSize(1024, 768).boundedTo(room));
    EXPECT_EQ(Window().size(), QSize(1280, 800).boundedTo(room));
    EXPECT_EQ(application->WindowFit().Placement().geometry, Window().geometry());
    std::printf("screen %s, frame %d %d %d %d, window %s\n", qPrintable(RectText(Available())), frame.left(),
                frame.top(), frame.right(), frame.bottom(), qPrintable(RectText(Window().geometry())));

    Navigate(QStringLiteral("/AppIntroPage"));
    ExpectOnScreen("signInButton");
    SaveScreen(QStringLiteral("intro"));

    QFile fixture(testing_support::TestDataPath("/editor/canvas-fixture.kyx"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    auto document = std::make_shared<document::CraftingDocument>();
    std::istringstream kyx(fixture.readAll().toStdString());
    document->OpenKYX(kyx);
    NavigationParameters project;
    project.Add(QStringLiteral("OriginalCraftingDocument"),
                QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(document)));
    auto machine = std::make_shared<cutter::CraftingMachinesItem>();
    machine->SetMachineSize(cutter::CraftingMachineSize::_12inch);
    project.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine));
    Navigate(QStringLiteral("/CraftingProject"), project);
    ExpectOnScreen("cancelButton");
    ExpectOnScreen("nextButton");
    SaveScreen(QStringLiteral("project"));

    QFile picture(testing_support::TestDataPath("/document/images/picture-100x50.png"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    namespace P = editor::InsertImageParameters;
    NavigationParameters image;
    image.Add(QString::fromLatin1(P::Type), QVariant::fromValue(editor::InsertImageFileType::PNG));
    image.Add(QString::fromLatin1(P::FileBytes), picture.readAll());
    image.Add(QString::fromLatin1(P::FileName), QStringLiteral("picture"));
    Navigate(QStringLiteral("/InsertImageWizardPage"), image);
    ExpectOnScreen("optionsOk");
    SaveScreen(QStringLiteral("insert-image"));
}

} // namespace
