#pragma once
// The application's navigation table with a recording page in place of the
// help page, and the topic that page was last opened with.
#include "EditorPageFixture.h"

namespace testing_support {

class HelpTopicProbe {
public:
    shell::NavigationTable Table() { return TableWithHelpProbe(log, help); }
    // The topic the help page was opened with (none within 3 s: empty); the
    // page is closed again.
    QString ShownTopic(QuickHarness& harness) { return ShownHelpTopic(harness, help); }

    QStringList log;
    testpages::ProbeViewModel* help = nullptr;
};

} // namespace testing_support
