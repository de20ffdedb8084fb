// The desktop's colour scheme changed while the application runs, as a desktop
// portal announces it: a stand-in portal process (portal-stand-in.py) on a
// private session bus answers Read and emits SettingChanged with a uint32 in
// its variant. The page shown then looks as it does when the application
// starts in that scheme, and pages opened later follow too. Nothing in this
// process talks D-Bus to the portal but the application itself.
#include "AppStart.h"
#include "PrivateBus.h"
#include "TestPaths.h"

#include "shell/navigation/WindowServices.h"
#include "shell/theme/AppColors.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr uint kDark = 1, kLight = 2;

class StandInPortal {
public:
    ~StandInPortal() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    // False when it did not come up on the bus.
    bool Start(const QString& busAddress, uint scheme) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's interpreter, which has python3-dbus.
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {testing_support::SourcePath(QStringLiteral("/tests/app/portal-stand-in.py")),
                         QString::number(scheme)});
        return WaitForLine("ready");
    }
    // The desktop switches its scheme; true once the signal is on the bus.
    bool Switch(uint scheme) {
        m_process.write(QByteArray::number(scheme) + '\n');
        return WaitForLine("emitted " + QByteArray::number(scheme));
    }

private:
    bool WaitForLine(const QByteArray& expected) {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            while (m_process.canReadLine())
                if (m_process.readLine().trimmed() == expected)
                    return true;
            if (!m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
        }
        return false;
    }

    QProcess m_process;
};

// The share of pixels that differ between two pictures of one size.
double DifferingShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            differing += std::abs(qRed(p[column]) - qRed(q[column])) + std::abs(qGreen(p[column]) - qGreen(q[column])) +
                             std::abs(qBlue(p[column]) - qBlue(q[column])) >
                         24;
    }
    return double(differing) / (double(x.width()) * x.height());
}

class LiveThemeTest : public ::testing::Test {
protected:
    void Start(const QString& page) {
        folders.push_back(std::make_unique<QTemporaryDir>());
        // The editor's first-visit help card would cover what is compared.
        QSettings(QDir(folders.back()->path()).filePath("settings.ini"), QSettings::IniFormat)
            .setValue("HelpInfoPopupShown", true);
        StartedApp started = StartApp(folders.back()->path(), bus.Connection(), page);
        app = std::move(started.app);
        ASSERT_EQ(started.shown, true) << page.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->Window()));
    }
    void Open(const QString& page) {
        const shell::NavigationResult result = QCoro::waitFor(app->Services().Navigation().NavigateAsync(page));
        ASSERT_TRUE(result.Success) << page.toStdString() << ": " << result.Exception.toStdString();
    }
    // The window once two pictures in a row are the same.
    QImage Settled() {
        QImage last = app->Window()->grabWindow();
        for (int i = 0; i < 50; ++i) {
            QTest::qWait(100);
            QImage now = app->Window()->grabWindow();
            if (now == last)
                return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the window kept changing";
        return last;
    }
    // The colour at the window's bottom centre, where the pages here show their background.
    QColor Background() {
        const QImage shot = app->Window()->grabWindow();
        return shot.pixelColor(shot.width() / 2, shot.height() - 4);
    }
    static QColor ThemeColor(uint scheme, const char* key) {
        return shell::AppColors::GetColor(QLatin1String(scheme == kDark ? "Dark" : "Light") + QLatin1String(key));
    }
    void Save(const QImage& shot, const QString& name) {
        const QString folder = testing_support::ArtifactsPath(QStringLiteral("/app/live-theme"));
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    testing_support::PrivateBus bus;
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<app::App> app;
};

TEST_F(LiveThemeTest, TheShownPageAndPagesOpenedLaterFollowASchemeChangedWhileRunning) {
    struct Case {
        const char* what;
        const char* page;
        uint from, to;
        const char* later;
    };
    const Case cases[] = {
        {"dark to light on App Settings", "AppSettingsPage", kDark, kLight, "SettingsPage"},
        {"light to dark in the editor", "CraftingMachineCanvasPage", kLight, kDark, "AppSettingsPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = QString::fromLatin1(c.page);
        StandInPortal portal;
        ASSERT_TRUE(portal.Start(bus.Address(), c.from)) << "the stand-in portal did not start";
        Start(page);
        const QImage before = Settled();
        ASSERT_TRUE(portal.Switch(c.to));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DifferingShare(app->Window()->grabWindow(), before) > 0.2; }, 5000))
            << "the page kept its colours";
        const QImage switched = Settled();
        Save(switched, page + QStringLiteral("-switched"));
        Open(QString::fromLatin1(c.later));
        Save(Settled(), page + QStringLiteral("-then-") + QString::fromLatin1(c.later));
        EXPECT_EQ(Background(), ThemeColor(c.to, "PageBackgroundColor")) << "a page opened later";

        // The same page started in the new scheme: what a user should see.
        app.reset();
        Start(page);
        const QImage started = Settled();
        Save(started, page + QStringLiteral("-started"));
        EXPECT_LT(DifferingShare(switched, started), 0.0005) << "differs from the page started in the new scheme";
        app.reset();
    }
}

TEST_F(LiveThemeTest, APortalThatComesUpAfterTheStartGivesItsScheme) {
    Start(QStringLiteral("AppSettingsPage"));
    Settled();
    EXPECT_EQ(Background(), ThemeColor(kLight, "PageBackgroundColor")) << "no portal yet: light";
    StandInPortal portal;
    ASSERT_TRUE(portal.Start(bus.Address(), kDark));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Background() == ThemeColor(kDark, "PageBackgroundColor"); }, 5000));
    ASSERT_TRUE(portal.Switch(kLight));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Background() == ThemeColor(kLight, "PageBackgroundColor"); }, 5000));
}

} // namespace
