// Every row of the application's navigation table in the running
// application's window at the smallest window, the one a 1024 x 768 screen
// holds inside a window manager's frame (openbox: 20 above, 1 beside, 5
// below), the default one and a full desktop screen: nothing a user reads or
// presses is cut off (a scroll area that holds it scrolls and shows its bar),
// in the light and the dark theme, each saved as a picture under
// test-artifacts/app/page-sizes.
#include "AppWindowTest.h"
#include "CutOffItems.h"
#include "TestPaths.h"

#include "shell/navigation/WindowServices.h"
#include "shell/theme/AppTheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

namespace {

class PageSizesTest : public AppWindowTest {
protected:
    // Builds the row's view over the window, lets it lay out, and gives
    // what is cut off in it, with a picture of it in each theme.
    QStringList CutOffIn(const shell::NavigationTable::Row& row, const QString& folder) {
        std::unique_ptr<QObject> viewModel;
        if (row.makeViewModel)
            viewModel = row.makeViewModel(application->Registry());
        QQuickWindow& window = *application->Window();
        QString error;
        QQuickItem* view = application->Services().Views().Create(row.module, row.type, viewModel.get(),
                                                                  window.contentItem(), &error);
        if (!view)
            return {error};
        view->setSize(window.contentItem()->size());
        QCoreApplication::processEvents();
        (void)QQuickTest::qWaitForPolish(&window);
        QStringList cut;
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            application->SetTheme(theme);
            QCoreApplication::processEvents();
            const QImage shot = window.grabWindow();
            if (theme == shell::AppTheme::Light)
                cut = testing_support::CutOffItems(window);
            shot.save(QDir(folder).filePath(row.name + (theme == shell::AppTheme::Light ? "-light.png" : "-dark.png")));
        }
        application->SetTheme(shell::AppTheme::Light);
        shell::ReleaseView(view, std::move(viewModel), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return cut;
    }
};

TEST_F(PageSizesTest, EveryPageShowsWholeAtTheSmallestTheDefaultAndAFullHdWindow) {
    QQuickWindow& window = *application->Window();
    for (const QSize size : {QSize(1024, 768), QSize(1022, 743), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.contentItem()->size() == QSizeF(size); }, 5000));
        const QString folder = testing_support::ArtifactsPath(
            QStringLiteral("/app/page-sizes/%1x%2").arg(size.width()).arg(size.height()));
        QDir().mkpath(folder);
        for (const shell::NavigationTable::Row& row : application->Table().rows()) {
            // The navigation container is the navigation service's own item.
            if (row.module.isEmpty())
                continue;
            const QStringList cut = CutOffIn(row, folder);
            EXPECT_TRUE(cut.isEmpty()) << row.name.toStdString() << " at " << size.width() << "x" << size.height()
                                       << ":\n  " << cut.join(QStringLiteral("\n  ")).toStdString();
        }
    }
}

} // namespace
