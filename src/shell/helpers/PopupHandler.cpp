#include "shell/helpers/PopupHandler.h"

#include "shell/viewmodels/FireAndForget.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <cstdio>

namespace shell {

namespace {

QCoro::Task<> GoBack(std::shared_ptr<INavigationService> navigation) {
    QCoro::Task<NavigationResult> back = navigation->GoBackAsync();
    co_await back;
}

} // namespace

void PopupHandler::DidOpen(ViewModelBase* viewModel) {
    ++m_openDialogCount;
    m_viewModels.emplace_back(viewModel);
}

void PopupHandler::CloseOne() {
    if (m_openDialogCount <= 0)
        return;
    GoBackOnce();
}

void PopupHandler::CloseDialogs(int target) {
    while (m_openDialogCount > target) {
        std::puts("Close status dialog programmatically...");
        GoBackOnce();
    }
}

void PopupHandler::GoBackOnce() {
    // Not awaited: the caller goes on while the popup closes.
    FireAndForgetSafeAsync(GoBack(m_navigation));
    --m_openDialogCount;
    if (!m_viewModels.empty())
        m_viewModels.pop_back();
}

} // namespace shell
