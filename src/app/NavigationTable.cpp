#include "app/AppNavigationTable.h"

#include "pages/startup/LoadingPageViewModel.h"
#include "shell/IAnalytics.h"
#include "shell/ioc/ServiceRegistry.h"

namespace app {

using shell::ServiceRegistry;

shell::NavigationTable MakeNavigationTable() {
    shell::NavigationTable table;
    const QString pages = QStringLiteral("Stitchwork.Pages");
    // Rows join as their pages are built, in the order of registration.
    table.page("LoadingPage", pages, "LoadingPage", [](ServiceRegistry& r) {
        return std::make_unique<pages::LoadingPageViewModel>(r.resolve<shell::IAnalytics>());
    });
    table.navigationContainer();
    return table;
}

} // namespace app
