#pragma once
// Counts the popups features open, so status popups can be closed by code
// down to a given number. UI thread only.
#include "shell/navigation/INavigationService.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace shell {

class ViewModelBase;

class PopupHandler {
public:
    explicit PopupHandler(std::shared_ptr<INavigationService> navigation) : m_navigation(std::move(navigation)) {}

    void DidOpen(ViewModelBase* viewModel);
    // Goes back once; does nothing when no popup is recorded.
    void CloseOne();
    // Goes back until at most `target` recorded popups remain.
    void CloseDialogs(int target);

    int OpenDialogCount() const { return m_openDialogCount; }

private:
    void GoBackOnce();

    std::shared_ptr<INavigationService> m_navigation;
    std::vector<QPointer<ViewModelBase>> m_viewModels;
    int m_openDialogCount = 0;
};

} // namespace shell
