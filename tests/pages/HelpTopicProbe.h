#pragma once
// The application's navigation table with a recording page in place of the
// help page, and the topic that page was last opened with.
#include "AppTableSupport.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {

class HelpTopicProbe {
public:
    shell::NavigationTable Table() {
        shell::NavigationTable table = AppTableWithout({QStringLiteral("HelpButtonDialog")});
        table.page(QStringLiteral("HelpButtonDialog"), QStringLiteral("Stitchwork.TestPages"),
                   QStringLiteral("ProbePage"), [this](shell::ServiceRegistry&) {
                       auto vm = std::make_unique<testpages::ProbeViewModel>("Help", log);
                       help = vm.get();
                       return vm;
                   });
        return table;
    }
    // The topic the help page was opened with (none within 3 s: empty); the
    // page is closed again.
    QString ShownTopic(QuickHarness& harness) {
        if (!QTest::qWaitFor([this] { return help != nullptr; }, 3000))
            return QString();
        const QString topic = help->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey"));
        bool back = false;
        harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
        EXPECT_TRUE(QTest::qWaitFor([&back] { return back; }, 3000));
        harness.Settle();
        return topic;
    }

    QStringList log;
    testpages::ProbeViewModel* help = nullptr;
};

} // namespace testing_support
