// Every row of the application's navigation table makes its view in the
// running application's window, with the view model its factory builds: a
// layout that is missing, does not compile or warns while shown fails here
// rather than as "Failed to load Page" in front of a user.
#include "AppWindowTest.h"

#include "shell/navigation/WindowServices.h"
#include "shell/theme/AppTheme.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows whose layout comes with a page issue that has not landed yet, one a
// line: each issue takes its rows off as its layout lands, until none is left.
const QStringList waitingForTheirLayout = {
};

class NavigationRowsTest : public AppWindowTest {
protected:
    // Builds the row's view over the current page, shows it for a frame and
    // frees it; the text of the failure, empty when it showed without a warning.
    QString ShowRow(const shell::NavigationTable::Row& row) {
        testing_support::TakeQmlDocumentWarnings();
        std::unique_ptr<QObject> viewModel;
        try {
            if (row.makeViewModel)
                viewModel = row.makeViewModel(application->Registry());
        } catch (const std::exception& error) {
            return QStringLiteral("view model: ") + QString::fromUtf8(error.what());
        }
        QQuickWindow& window = *application->Window();
        QString error;
        QQuickItem* view = application->Services().Views().Create(row.module, row.type, viewModel.get(),
                                                                  window.contentItem(), &error);
        if (view) {
            view->setSize(window.contentItem()->size());
            window.grabWindow();
            QCoreApplication::processEvents();
        }
        shell::ReleaseView(view, std::move(viewModel), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!view)
            return error.trimmed();
        return testing_support::TakeQmlDocumentWarnings().join(QLatin1Char('\n'));
    }
};

TEST_F(NavigationRowsTest, EveryRowMakesItsViewInBothThemes) {
    const std::vector<shell::NavigationTable::Row>& rows = application->Table().rows();
    QStringList seen;
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        application->SetTheme(theme);
        for (const shell::NavigationTable::Row& row : rows) {
            // The navigation container is the navigation service's own item.
            if (row.module.isEmpty())
                continue;
            seen << row.name;
            const QString failure = ShowRow(row);
            const std::string name = row.name.toStdString();
            if (waitingForTheirLayout.contains(row.name))
                EXPECT_TRUE(failure.contains("is not a type"))
                    << name << " has its layout now: take it off the waiting list (" << failure.toStdString() << ")";
            else
                EXPECT_TRUE(failure.isEmpty()) << name << ": " << failure.toStdString();
        }
    }
    for (const QString& name : waitingForTheirLayout)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " is waiting but is no row of the table";
}

} // namespace
