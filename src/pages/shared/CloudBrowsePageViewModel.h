#pragma once
// What the vault and library pages share: the search box and its results
// line, the side panel, the heading over the cards, the preview's
// visibility, busy and the more-files spinner, and the paging of the query
// that produced the list. Every query that replaces the list starts a new
// generation: a listing of an older one is dropped when it ends.
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pages {

class CloudBrowsePageViewModel : public shell::BindableBase {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString SearchText READ SearchText WRITE SetSearchText NOTIFY SearchTextChanged)
    Q_PROPERTY(QString CategoryPath READ CategoryPath NOTIFY CategoryPathChanged)
    Q_PROPERTY(bool IsMenuExpanded READ IsMenuExpanded WRITE SetIsMenuExpanded NOTIFY IsMenuExpandedChanged)
    Q_PROPERTY(bool IsShowingDownloadMoreFilesSpinner READ IsShowingDownloadMoreFilesSpinner NOTIFY
                   IsShowingDownloadMoreFilesSpinnerChanged)
    Q_PROPERTY(bool IsPreviewVisible READ IsPreviewVisible NOTIFY IsPreviewVisibleChanged)
    Q_PROPERTY(bool IsSearchVisible READ IsSearchVisible NOTIFY IsSearchVisibleChanged)
    Q_PROPERTY(bool IsSearchTextResultsVisible READ IsSearchTextResultsVisible NOTIFY IsSearchTextResultsVisibleChanged)
    Q_PROPERTY(QString SearchTextResults READ SearchTextResults NOTIFY SearchTextResultsChanged)
    Q_PROPERTY(bool IsBusy READ IsBusy NOTIFY IsBusyChanged)
    Q_PROPERTY(bool IsFileOpening READ IsFileOpening NOTIFY IsFileOpeningChanged)

public:
    using BindableBase::BindableBase;

    QString SearchText() const { return m_searchText; }
    void SetSearchText(const QString& value);
    QString CategoryPath() const { return m_categoryPath; }
    bool IsMenuExpanded() const { return m_isMenuExpanded; }
    void SetIsMenuExpanded(bool value);
    bool IsShowingDownloadMoreFilesSpinner() const { return m_isShowingDownloadMoreFilesSpinner; }
    bool IsPreviewVisible() const { return m_isPreviewVisible; }
    bool IsSearchVisible() const { return m_isSearchVisible; }
    bool IsSearchTextResultsVisible() const { return m_isSearchTextResultsVisible; }
    QString SearchTextResults() const { return m_searchTextResults; }
    bool IsBusy() const { return m_isBusy; }
    bool IsFileOpening() const { return m_isFileOpening; }
    int PageIndexToLoad() const { return m_pageIndexToLoad; }

    Q_INVOKABLE void CollapseFlyoutCommand() { SetIsMenuExpanded(false); }
    Q_INVOKABLE void ExpandFlyoutCommand() { SetIsMenuExpanded(true); }
    Q_INVOKABLE void ShowSearchCommand() { SetIsSearchVisible(true); }
    Q_INVOKABLE void HideSearchCommand();
    // Every change of the search box's text: the search runs as a posted step.
    Q_INVOKABLE void TextChangedCommand();

    // The name search that replaces the list, awaitable for tests.
    virtual QCoro::Task<> SearchAsync() = 0;

signals:
    void SearchTextChanged();
    void CategoryPathChanged();
    void IsMenuExpandedChanged();
    void IsShowingDownloadMoreFilesSpinnerChanged();
    void IsPreviewVisibleChanged();
    void IsSearchVisibleChanged();
    void IsSearchTextResultsVisibleChanged();
    void SearchTextResultsChanged();
    void IsBusyChanged();
    void IsFileOpeningChanged();

protected:
    // The page's first look: search and preview closed, the panel folded, `heading` over the cards.
    void ResetBrowseState(const QString& heading);
    // Runs SearchAsync after the current UI work.
    void PostSearch();
    // A query that replaces the list: its generation.
    int BeginListQuery();
    bool IsLatest(int generation) const { return generation == m_generation; }
    // Busy and the more-files spinner end with the latest listing.
    void EndListing();
    // Runs `open` under IsFileOpening, one at a time; when it throws and the
    // page is still there, `reportFailure` tells the user.
    QCoro::Task<> OpenWhileShown(std::function<QCoro::Task<>()> open, std::function<QCoro::Task<>()> reportFailure);
    // The open under way holds the page no longer: IsFileOpening ends now,
    // and that open's own end leaves a later one's alone.
    void GiveUpOpening();

    void SetCategoryPath(const QString& value);
    void SetIsShowingDownloadMoreFilesSpinner(bool value);
    void SetIsPreviewVisible(bool value);
    void SetIsSearchVisible(bool value);
    void SetIsSearchTextResultsVisible(bool value);
    void SetSearchTextResults(const QString& value);
    void SetIsBusy(bool value);
    void SetIsFileOpening(bool value);

    QString m_searchText;
    QString m_categoryPath;
    bool m_isMenuExpanded = false;
    bool m_isShowingDownloadMoreFilesSpinner = false;
    bool m_isPreviewVisible = false;
    bool m_isSearchVisible = false;
    bool m_isSearchTextResultsVisible = false;
    QString m_searchTextResults;
    bool m_isBusy = false;
    bool m_isFileOpening = false;
    int m_pageIndexToLoad = 1;
    int m_generation = 0;
    int m_openingTurn = 0;
};

} // namespace pages
