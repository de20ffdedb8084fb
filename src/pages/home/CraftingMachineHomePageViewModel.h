#pragma once
// The crafting home page: the left menu, the recent files in the page's main
// region, the busy indicator, and the work of every arrival (the unit
// question, the vault synchronisation, pushed designs) plus the font and
// samples checks a second after the page is made. Opening a file from the
// device lives in ...ViewModelOpen.cpp.
#include "cloud/files/KyxReading.h"
#include "cloud/messages/LarkspurMessageHandler.h"
#include "pages/home/CraftingMachineHomePageServices.h"
#include "pages/home/ITopLeftBarViewModel.h"
#include "pages/home/OpenResult.h"
#include "pages/home/ShowSpinnerAndRunTaskFn.h"
#include "shell/MeasurementUnitsEnum.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <istream>
#include <memory>
#include <optional>

namespace editor {

class ObjectListModel;
class ToolbarItems;

class CraftingMachineHomePageViewModel : public shell::BindableBase,
                                         public ITopLeftBarViewModel,
                                         public shell::IInitialize,
                                         public shell::INavigationAware {
    Q_OBJECT
    // The meta-object reads the full types of the pointers its properties and commands take.
    Q_MOC_INCLUDE("editor/prepare/ObjectListModel.h")
    Q_MOC_INCLUDE("editor/viewmodel/ToolbarItems.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(editor::ObjectListModel* TopLeftBarItemSource READ TopLeftBarItemSource CONSTANT)
    Q_PROPERTY(bool IsMenuExpanded READ IsMenuExpanded NOTIFY IsMenuExpandedChanged)
    Q_PROPERTY(bool LoadingCanvasPage READ LoadingCanvasPage NOTIFY LoadingCanvasPageChanged)
    // A MeasurementUnitsEnum value.
    Q_PROPERTY(int MeasurementUnits READ MeasurementUnitsValue NOTIFY MeasurementUnitsChanged)

public:
    static inline const QString ViewName = QStringLiteral("CraftingMachineHomePage");
    static inline const QString MainRegion = QStringLiteral("CraftingMainRegion");
    static inline const QString RecentFilesView = QStringLiteral("RecentFilesViewModel");
    // The fixed title of the font check's alerts.
    static inline const QString FontAlertTitle = QStringLiteral("Crafting Fonts");
    static constexpr int PackageCheckDelayMs = 1000;
    static constexpr int SpinnerDelayMs = 250;
    // Narrower main pages start with the narrow menu.
    static constexpr double NarrowMenuBelowWidth = 1120;

    explicit CraftingMachineHomePageViewModel(CraftingMachineHomePageServices services, QObject* parent = nullptr);
    ~CraftingMachineHomePageViewModel() override;

    ObjectListModel* TopLeftBarItemSource() const override { return m_menu.get(); }
    bool IsMenuExpanded() const { return m_isMenuExpanded; }
    void SetIsMenuExpanded(bool value);
    bool LoadingCanvasPage() const { return m_loadingCanvasPage; }
    void SetLoadingCanvasPage(bool value);
    // The busy sign's Cancel: the open under way is given up (its read is
    // cancelled, and what it read opens nothing), and the page answers again.
    Q_INVOKABLE void CancelOpening();
    // Set when the open under way is given up: its reads run under it.
    std::shared_ptr<const std::atomic<bool>> OpeningCancel() const { return m_openingCancel; }
    shell::MeasurementUnitsEnum MeasurementUnits() const;
    int MeasurementUnitsValue() const { return static_cast<int>(MeasurementUnits()); }

    // The menu action; a press within a second of the previous one is ignored.
    Q_INVOKABLE void TopLeftBarSelectedCommand(editor::ToolbarItems* item) override;
    QCoro::Task<> OnTopLeftBarSelected(ToolbarItems* item);

    void Initialize(const shell::NavigationParameters& parameters) override;
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;
    // The arrival's work, awaitable.
    QCoro::Task<> OnNavigatedToAsync(shell::NavigationParameters parameters);
    void OnAppearing();
    void OnDisappearing() {}

    // Shows the busy indicator, waits 250 ms, then runs f on the UI thread; the
    // indicator goes when f's task ends, failed or not. Completes once f has
    // been started (f's failures go to the crash reporter). UI thread only.
    QCoro::Task<> ShowSpinnerAndRunTask(SpinnerTaskFactory f);
    // The same as a value other views can hold; it does nothing once the page is gone.
    ShowSpinnerAndRunTaskFn SpinnerRunner();

    // True once the dialog closed; false when a question is already open.
    QCoro::Task<bool> RequestDefaultsAsync();
    // takeUpWorkingPair: the open project's autosave moves to the recent
    // projects, as on coming home from the editor; not for a home page made
    // on the way to the editor, which goes on with that project.
    void SelectRecentFiles(bool takeUpWorkingPair = true);
    QCoro::Task<> SynchronizeAppVaultOnStartup();
    QCoro::Task<> OnNewProjectWithWidthAndHeight(float widthInMm, float heightInMm);
    // The font check, then the samples-and-shapes check.
    QCoro::Task<> RunPackageChecks();
    QCoro::Task<> CraftingFontCheck();

    // Opening a file from the device as a new project.
    QCoro::Task<OpenResult> Open();
    // Shows the given message, or the "not a kyx file" text without one.
    using OpenAlert = std::function<QCoro::Task<>(std::optional<QString>)>;
    // folder: the opened file's, where the project's saves go.
    QCoro::Task<OpenResult> HandleOpenKYX(cloud::KyxReading::ReadKyx read, QString projectName, QString folder,
                                          OpenAlert alert);

    // Pushed designs: called on the message thread; the design reaches the
    // view model on the UI thread.
    static QCoro::Task<> MsgLarkspurDesignHandler(CraftingMachineHomePageViewModel* vm, QByteArray data,
                                                  cloud::LarkspurDataType dataType, QString filename, QString sender);
    void HandleLarkspurDesign(QByteArray data, cloud::LarkspurDataType dataType, QString filename, QString sender = {});

    bool IsHookedForDesigns() const { return m_messages.IsHooked(); }
    bool HasSynchronizedVault() const { return m_vaultSynchronized; }

signals:
    void IsMenuExpandedChanged();
    void LoadingCanvasPageChanged();
    void MeasurementUnitsChanged();

private:
    ToolbarItems* Entry(int index) const;
    void Activate(ToolbarItems* item);
    QString Text(const char* key) const;
    OpenAlert AlertOfOpen();
    QCoro::Task<> RunSamplesCheck();
    // The package checks, once the units question (if open) is answered.
    void StartPackageChecks();

    CraftingMachineHomePageServices m_services;
    std::unique_ptr<ObjectListModel> m_menu;
    bool m_isMenuExpanded = true;
    bool m_loadingCanvasPage = false;
    // A fresh one each time the busy sign comes up; set by Cancel and by the page's end.
    std::shared_ptr<std::atomic<bool>> m_openingCancel = std::make_shared<std::atomic<bool>>(false);
    bool m_vaultSynchronized = false;
    int m_requestDefaultsRunning = 0;
    bool m_packageChecksWaiting = false;
    cloud::LarkspurMessageHandler<CraftingMachineHomePageViewModel> m_messages;
};

} // namespace editor
