#include "CloudBrowsePageViewModel.h"

#include "shell/helpers/ScopeGuard.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QMetaObject>
#include <QPointer>

namespace pages {

using BrowseVM = CloudBrowsePageViewModel;

void BrowseVM::HideSearchCommand() {
    SetIsSearchVisible(false);
    SetIsSearchTextResultsVisible(false);
    SetSearchTextResults(QString());
}

void BrowseVM::TextChangedCommand() {
    PostSearch();
    SetIsSearchTextResultsVisible(!m_searchText.isEmpty());
}

void BrowseVM::PostSearch() {
    QMetaObject::invokeMethod(
        this, [this] { shell::FireAndForgetSafeAsync(SearchAsync()); }, Qt::QueuedConnection);
}

void BrowseVM::ResetBrowseState(const QString& heading) {
    SetIsSearchVisible(false);
    SetIsPreviewVisible(false);
    SetIsMenuExpanded(false);
    SetCategoryPath(heading);
    SetSearchTextResults(QString());
    SetIsSearchTextResultsVisible(false);
    SetSearchText(QString());
}

int BrowseVM::BeginListQuery() { return ++m_generation; }

void BrowseVM::EndListing() {
    SetIsBusy(false);
    SetIsShowingDownloadMoreFilesSpinner(false);
}

QCoro::Task<> BrowseVM::OpenWhileShown(std::function<QCoro::Task<>()> open,
                                       std::function<QCoro::Task<>()> reportFailure) {
    if (m_isFileOpening)
        co_return;
    SetIsFileOpening(true);
    const QPointer<BrowseVM> self(this);
    const int turn = ++m_openingTurn;
    const auto current = [self, turn] { return self && self->m_openingTurn == turn; };
    shell::ScopeGuard opening([self, current] {
        if (current())
            self->SetIsFileOpening(false);
    });
    bool failed = false;
    try {
        QCoro::Task<> running = open();
        co_await std::move(running);
    } catch (...) {
        failed = true;
    }
    if (failed && current()) {
        QCoro::Task<> showing = reportFailure();
        co_await std::move(showing);
    }
}

void BrowseVM::GiveUpOpening() {
    ++m_openingTurn;
    SetIsFileOpening(false);
}

void BrowseVM::SetSearchText(const QString& value) { SetProperty(m_searchText, value, &BrowseVM::SearchTextChanged); }
void BrowseVM::SetIsMenuExpanded(bool value) { SetProperty(m_isMenuExpanded, value, &BrowseVM::IsMenuExpandedChanged); }
void BrowseVM::SetCategoryPath(const QString& value) {
    SetProperty(m_categoryPath, value, &BrowseVM::CategoryPathChanged);
}
void BrowseVM::SetIsShowingDownloadMoreFilesSpinner(bool value) {
    SetProperty(m_isShowingDownloadMoreFilesSpinner, value, &BrowseVM::IsShowingDownloadMoreFilesSpinnerChanged);
}
void BrowseVM::SetIsPreviewVisible(bool value) {
    SetProperty(m_isPreviewVisible, value, &BrowseVM::IsPreviewVisibleChanged);
}
void BrowseVM::SetIsSearchVisible(bool value) { SetProperty(m_isSearchVisible, value, &BrowseVM::IsSearchVisibleChanged); }
void BrowseVM::SetIsSearchTextResultsVisible(bool value) {
    SetProperty(m_isSearchTextResultsVisible, value, &BrowseVM::IsSearchTextResultsVisibleChanged);
}
void BrowseVM::SetSearchTextResults(const QString& value) {
    SetProperty(m_searchTextResults, value, &BrowseVM::SearchTextResultsChanged);
}
void BrowseVM::SetIsBusy(bool value) { SetProperty(m_isBusy, value, &BrowseVM::IsBusyChanged); }
void BrowseVM::SetIsFileOpening(bool value) { SetProperty(m_isFileOpening, value, &BrowseVM::IsFileOpeningChanged); }

} // namespace pages
