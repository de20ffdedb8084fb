#pragma once
// A region view model that runs the library client's example queries (the
// categories, all designs, "bear" by name, favourites, purchases, "bear" among
// the favourites of "Animals" and its sub-categories, one entry's details)
// and reports each result as a count in an alert with fixed English texts.
#include "cloud/library/ILibraryAPI.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace shell {
class ICraftingLastUsedColors;
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace pages {

class LibraryFilesViewModel : public shell::BindableBase, public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(bool IsBusy READ IsBusy NOTIFY IsBusyChanged)

public:
    LibraryFilesViewModel(std::shared_ptr<cloud::ILibraryAPI> libraryAPI,
                          std::shared_ptr<shell::INavigationService> navigation,
                          std::shared_ptr<shell::IPageDialogService> dialog, std::shared_ptr<shell::II18n> i18n,
                          std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors, QObject* parent = nullptr);

    bool IsBusy() const { return m_isBusy; }

    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters&) override {}

    Q_INVOKABLE void GetCategoriesCommand();
    Q_INVOKABLE void GetDesignsCommand();
    Q_INVOKABLE void SearchDesignByNameExampleCommand();
    Q_INVOKABLE void SearchDesignMoreFiltersCommand();
    Q_INVOKABLE void ShowFavouritesOnlyCommand();
    Q_INVOKABLE void ShowPurchasedOnlyCommand();
    Q_INVOKABLE void GetSingleDesignCommand();

    QCoro::Task<> OnNavigatedToAsync();
    QCoro::Task<> OnGetCategoriesCommand();
    QCoro::Task<> OnGetDesignsCommand();
    QCoro::Task<> OnSearchDesignByNameExampleCommand();
    QCoro::Task<> OnSearchDesignMoreFiltersCommand();
    QCoro::Task<> OnShowFavouritesOnlyCommand();
    QCoro::Task<> OnShowPurchasedOnlyCommand();
    QCoro::Task<> OnGetSingleDesignCommand();

signals:
    void IsBusyChanged();

private:
    using Request = cloud::models::library::LibrarySearchRequest;
    QCoro::Task<> SearchAndReport(Request request, QString format);
    QCoro::Task<> Alert(QString title, QString message);

    std::shared_ptr<cloud::ILibraryAPI> m_libraryAPI;
    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<shell::IPageDialogService> m_dialog;
    std::shared_ptr<shell::II18n> m_i18n;
    bool m_isBusy = false;
    std::optional<cloud::models::library::CategoriesResult> m_categories;
};

} // namespace pages
