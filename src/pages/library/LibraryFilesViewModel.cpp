#include "LibraryFilesViewModel.h"

#include "shell/dialogs/IPageDialogService.h"
#include "shell/viewmodels/FireAndForget.h"

namespace pages {

using namespace cloud::models::library;

namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString DesignsTitle = QStringLiteral("Designs");
const QString Bear = QStringLiteral("bear");
const QString Animals = QStringLiteral("Animals");
const QString TotalFormat = QStringLiteral("Total %1 Designs found and displaying %2 from it. ");
const QString FavouritesFormat = QStringLiteral("Total Favourites %1 Designs found and displaying %2 from it. ");
const QString PurchasedFormat = QStringLiteral("Total Purchased %1 Designs found and displaying %2 from it. ");

// A default search but for the one field the example asks about.
template <typename Value>
LibrarySearchRequest RequestWith(Value LibrarySearchRequest::*field, Value value) {
    LibrarySearchRequest request;
    request.*field = std::move(value);
    return request;
}

int DesignCount(const std::optional<LibrarySearchResult>& result) {
    return result && result->designs ? int(result->designs->size()) : 0;
}

} // namespace

LibraryFilesViewModel::LibraryFilesViewModel(std::shared_ptr<cloud::ILibraryAPI> libraryAPI,
                                             std::shared_ptr<shell::INavigationService> navigation,
                                             std::shared_ptr<shell::IPageDialogService> dialog,
                                             std::shared_ptr<shell::II18n> i18n,
                                             std::shared_ptr<shell::ICraftingLastUsedColors>, QObject* parent)
    : shell::BindableBase(parent), m_libraryAPI(std::move(libraryAPI)), m_navigation(std::move(navigation)),
      m_dialog(std::move(dialog)), m_i18n(std::move(i18n)) {}

void LibraryFilesViewModel::OnNavigatedTo(const shell::NavigationParameters&) {
    shell::FireAndForgetSafeAsync(OnNavigatedToAsync());
}

QCoro::Task<> LibraryFilesViewModel::OnNavigatedToAsync() {
    auto initializing = m_libraryAPI->InitializeAsync();
    co_await std::move(initializing);
    SetProperty(m_isBusy, false, &LibraryFilesViewModel::IsBusyChanged);
}

void LibraryFilesViewModel::GetCategoriesCommand() { shell::FireAndForgetSafeAsync(OnGetCategoriesCommand()); }
void LibraryFilesViewModel::GetDesignsCommand() { shell::FireAndForgetSafeAsync(OnGetDesignsCommand()); }
void LibraryFilesViewModel::SearchDesignByNameExampleCommand() {
    shell::FireAndForgetSafeAsync(OnSearchDesignByNameExampleCommand());
}
void LibraryFilesViewModel::SearchDesignMoreFiltersCommand() {
    shell::FireAndForgetSafeAsync(OnSearchDesignMoreFiltersCommand());
}
void LibraryFilesViewModel::ShowFavouritesOnlyCommand() { shell::FireAndForgetSafeAsync(OnShowFavouritesOnlyCommand()); }
void LibraryFilesViewModel::ShowPurchasedOnlyCommand() { shell::FireAndForgetSafeAsync(OnShowPurchasedOnlyCommand()); }
void LibraryFilesViewModel::GetSingleDesignCommand() { shell::FireAndForgetSafeAsync(OnGetSingleDesignCommand()); }

QCoro::Task<> LibraryFilesViewModel::Alert(QString title, QString message) {
    if (!m_dialog)
        co_return;
    auto showing = m_dialog->DisplayAlertAsync(title, message, QStringLiteral("Ok"));
    co_await std::move(showing);
}

QCoro::Task<> LibraryFilesViewModel::OnGetCategoriesCommand() {
    auto loading = m_libraryAPI->GetAllCategories();
    m_categories = co_await std::move(loading);
    const int roots = m_categories && m_categories->categories ? int(m_categories->categories->size()) : 0;
    auto alert = Alert(QStringLiteral("Categories"),
                       QString::number(roots) + QStringLiteral(" root categories received from Library"));
    co_await std::move(alert);
}

QCoro::Task<> LibraryFilesViewModel::OnGetDesignsCommand() {
    auto searching = m_libraryAPI->SearchDesigns(Request{});
    const auto result = co_await std::move(searching);
    auto alert = Alert(DesignsTitle, QString::number(DesignCount(result)) + QStringLiteral(" designs received from Library"));
    co_await std::move(alert);
}

QCoro::Task<> LibraryFilesViewModel::SearchAndReport(Request request, QString format) {
    auto searching = m_libraryAPI->SearchDesigns(std::move(request));
    const auto result = co_await std::move(searching);
    auto alert = Alert(DesignsTitle, format.arg(result ? result->total : 0).arg(DesignCount(result)));
    co_await std::move(alert);
}

QCoro::Task<> LibraryFilesViewModel::OnSearchDesignByNameExampleCommand() {
    return SearchAndReport(RequestWith(&LibrarySearchRequest::SearchQuery, Bear), TotalFormat);
}

QCoro::Task<> LibraryFilesViewModel::OnShowFavouritesOnlyCommand() {
    return SearchAndReport(RequestWith(&LibrarySearchRequest::ShowFavouritesOnly, true), FavouritesFormat);
}

QCoro::Task<> LibraryFilesViewModel::OnShowPurchasedOnlyCommand() {
    return SearchAndReport(RequestWith(&LibrarySearchRequest::ShowPurchasedOnly, true), PurchasedFormat);
}

QCoro::Task<> LibraryFilesViewModel::OnGetSingleDesignCommand() {
    Request request;
    request.SearchQuery = Bear;
    auto searching = m_libraryAPI->SearchDesigns(std::move(request));
    const auto result = co_await std::move(searching);
    if (!result || !result->designs || result->designs->empty())
        co_return;
    const QString sku = result->designs->front().sku;
    auto fetching = m_libraryAPI->GetDesignInformation(sku);
    const std::optional<Design> details = co_await std::move(fetching);
    if (!details)
        co_return;
    auto alert = Alert(QStringLiteral("Design Info"), QStringLiteral("Design Info for SKU ") + sku +
                                                          QStringLiteral(" Received. File name: ") + details->name +
                                                          QStringLiteral(". "));
    co_await std::move(alert);
}

QCoro::Task<> LibraryFilesViewModel::OnSearchDesignMoreFiltersCommand() {
    if (!m_categories) {
        auto loading = m_libraryAPI->GetAllCategories();
        m_categories = co_await std::move(loading);
    }
    // Without a root category "Animals" there is nothing to narrow the search to.
    const Category* animals = nullptr;
    if (m_categories && m_categories->categories) {
        for (const Category& category : *m_categories->categories) {
            if (category.name == Animals) {
                animals = &category;
                break;
            }
        }
    }
    if (!animals)
        co_return;
    Request request;
    request.SearchQuery = Bear;
    request.Categories.push_back(animals->id);
    if (animals->categories) {
        for (const Category& child : *animals->categories)
            request.Categories.push_back(child.id);
    }
    request.ShowFavouritesOnly = true;
    request.ShowPurchasedOnly = false;
    auto reporting = SearchAndReport(std::move(request), TotalFormat);
    co_await std::move(reporting);
}

} // namespace pages
