#pragma once
// The view model of the four prepare-project popups: the two-step popup (mat,
// then material) the editor's Start opens, and the mat, material and material
// size popups of the project page. Each popup gets a fresh instance and
// returns its result by going back with it.
#include "cutter/machines/CraftingMachineSize.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "editor/catalogue/CraftingMaterialSettings.h"
#include "editor/catalogue/MaterialItem.h"
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/CraftingMaterialItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "pages/prepareproject/MaterialItemListModel.h"
#include "editor/prepare/ObjectListModel.h"
#include "shell/MeasurementUnitsEnum.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace core {
class IPreferences;
} // namespace core

namespace shell {
class II18n;
class INavigationService;
} // namespace shell

namespace editor {

class ICraftingMaterialsService;

class PrepareProjectViewModel : public shell::BindableBaseEx, public shell::IInitialize {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(PrepareProjectPage VisiblePage READ VisiblePage NOTIFY VisiblePageChanged)
    Q_PROPERTY(bool CanEditMatPage READ CanEditMatPage NOTIFY CanEditMatPageChanged)
    Q_PROPERTY(QString NextButtonText READ NextButtonText NOTIFY NextButtonTextChanged)
    Q_PROPERTY(bool IsBackButtonVisible READ IsBackButtonVisible NOTIFY IsBackButtonVisibleChanged)
    Q_PROPERTY(bool CanChooseNextPage READ CanChooseNextPage NOTIFY CanChooseNextPageChanged)

    Q_PROPERTY(editor::ObjectListModel* CraftingMatItems READ CraftingMatItems CONSTANT)
    Q_PROPERTY(editor::CraftingProjectMatItem* SelectedCraftingMat READ SelectedCraftingMat NOTIFY SelectedCraftingMatChanged)
    Q_PROPERTY(bool canApplyMatOnProject READ CanApplyMatOnProject NOTIFY SelectedCraftingMatChanged)
    Q_PROPERTY(QString CraftingProjectMatIcon READ CraftingProjectMatIcon NOTIFY CraftingProjectMatIconChanged)
    Q_PROPERTY(QString CraftingProjectMat READ CraftingProjectMat NOTIFY CraftingProjectMatChanged)
    Q_PROPERTY(QString NoMatForMachineText READ NoMatForMachineText CONSTANT)

    Q_PROPERTY(editor::MaterialItemListModel* MaterialItems READ MaterialItems CONSTANT)
    // The Q_INVOKABLE commands SelectedMaterialChanged and MaterialSearchTextChanged
    // keep their names, so these two notify under other ones.
    Q_PROPERTY(editor::MaterialItem SelectedMaterial READ SelectedMaterial WRITE SetSelectedMaterial
                   NOTIFY SelectedMaterialValueChanged)
    Q_PROPERTY(QString MaterialSearchText READ MaterialSearchText WRITE SetMaterialSearchText
                   NOTIFY MaterialSearchTextValueChanged)
    Q_PROPERTY(bool CanChangeMaterialType READ CanChangeMaterialType NOTIFY CanChangeMaterialTypeChanged)
    Q_PROPERTY(editor::ObjectListModel* CraftingMaterialItems READ CraftingMaterialItems CONSTANT)
    Q_PROPERTY(editor::CraftingMaterialItem* SelectedCraftingMaterial READ SelectedCraftingMaterial
                   NOTIFY SelectedCraftingMaterialChanged)
    Q_PROPERTY(editor::CraftingMaterialItem* Bookmark READ Bookmark NOTIFY BookmarkChanged)

    Q_PROPERTY(editor::ObjectListModel* MaterialSizeItems READ MaterialSizeItems CONSTANT)
    Q_PROPERTY(editor::MaterialSizeItem* SelectedMaterialSize READ SelectedMaterialSize WRITE SetSelectedMaterialSize
                   NOTIFY SelectedMaterialSizeChanged)
    Q_PROPERTY(float MaterialSizeWidthInMm READ MaterialSizeWidthInMm WRITE SetMaterialSizeWidthInMm
                   NOTIFY MaterialSizeWidthInMmChanged)
    Q_PROPERTY(float MaterialSizeHeightInMm READ MaterialSizeHeightInMm WRITE SetMaterialSizeHeightInMm
                   NOTIFY MaterialSizeHeightInMmChanged)
    Q_PROPERTY(int MeasurementUnits READ MeasurementUnitsValue CONSTANT)
    Q_PROPERTY(bool ForPrinting READ ForPrinting CONSTANT)

public:
    enum class PrepareProjectPage { Mat = 0, MaterialType = 1 };
    Q_ENUM(PrepareProjectPage)

    static constexpr const char* ProjectResultKey = "PrepareProjectResultKey";
    static constexpr const char* MatResultKey = "PrepareMatResultKey";
    static constexpr const char* MaterialResultKey = "PrepareMaterialResultKey";
    static constexpr const char* MaterialSizeResultKey = "PrepareMaterialSizeResultKey";
    // The editor passes its printing flag under this name.
    static constexpr const char* ForPrintingKey = "ForPrintingKey";
    static constexpr const char* CraftingMachineKey = "CraftingMachineKey";
    static constexpr const char* CraftingMaterialColorSettingsKey = "CraftingMaterialColorSettings";
    static constexpr const char* CraftingMaterialItemKey = "CraftingMaterialItem";
    static constexpr int ApplyDelayMilliseconds = 500;

    PrepareProjectViewModel(std::shared_ptr<shell::INavigationService> navigation,
                            std::shared_ptr<core::IPreferences> preferences,
                            std::shared_ptr<const ICraftingMaterialsService> materials,
                            std::shared_ptr<const shell::II18n> i18n, shell::ClickHandler& clickHandler,
                            QObject* parent = nullptr);
    ~PrepareProjectViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;

    PrepareProjectPage VisiblePage() const { return m_visiblePage; }
    bool CanEditMatPage() const { return m_visiblePage == PrepareProjectPage::MaterialType; }
    const QString& NextButtonText() const { return m_nextButtonText; }
    bool IsBackButtonVisible() const { return m_isBackButtonVisible; }
    // A mat must be chosen; on the material step a material too.
    bool CanChooseNextPage() const;

    ObjectListModel* CraftingMatItems() const { return m_matItems; }
    CraftingProjectMatItem* SelectedCraftingMat() const { return m_selectedCraftingMat; }
    bool CanApplyMatOnProject() const { return m_selectedCraftingMat != nullptr; }
    const QString& CraftingProjectMatIcon() const { return m_craftingProjectMatIcon; }
    const QString& CraftingProjectMat() const { return m_craftingProjectMat; }
    // Empty unless no mat fits the machine.
    const QString& NoMatForMachineText() const { return m_noMatForMachineText; }

    MaterialItemListModel* MaterialItems() const { return m_materialItems; }
    const MaterialItem& SelectedMaterial() const { return m_selectedMaterial; }
    void SetSelectedMaterial(const MaterialItem& value);
    const QString& MaterialSearchText() const { return m_materialSearchText; }
    void SetMaterialSearchText(const QString& value);
    bool CanChangeMaterialType() const { return m_materialSearchText.isEmpty(); }
    const std::vector<CraftingMaterialSettings>& AllMaterials() const { return m_allMaterials; }
    ObjectListModel* CraftingMaterialItems() const { return m_materialList; }
    CraftingMaterialItem* SelectedCraftingMaterial() const { return m_selectedCraftingMaterial.get(); }
    CraftingMaterialItem* Bookmark() const { return m_bookmark.get(); }

    ObjectListModel* MaterialSizeItems() const { return m_materialSizeItems; }
    MaterialSizeItem* CustomPresetMaterialSize() const { return m_customPresetMaterialSize; }
    MaterialSizeItem* SelectedMaterialSize() const { return m_selectedMaterialSize; }
    void SetSelectedMaterialSize(MaterialSizeItem* value);
    float MaterialSizeWidthInMm() const { return m_materialSizeWidthInMm; }
    void SetMaterialSizeWidthInMm(float value);
    float MaterialSizeHeightInMm() const { return m_materialSizeHeightInMm; }
    void SetMaterialSizeHeightInMm(float value);
    shell::MeasurementUnitsEnum MeasurementUnits() const;
    int MeasurementUnitsValue() const { return static_cast<int>(MeasurementUnits()); }
    bool ForPrinting() const { return m_forPrinting; }

    // Commands.
    Q_INVOKABLE void CraftingMatChanged(editor::CraftingProjectMatItem* item);
    Q_INVOKABLE void SelectedMaterialChanged();
    Q_INVOKABLE void MaterialSearchTextChanged();
    Q_INVOKABLE void MaterialSizeChanged();
    Q_INVOKABLE void ApplyPrepareProjectCommand();
    Q_INVOKABLE void ClosePrepareProjectCommand();
    Q_INVOKABLE void ApplyMatOnProject();
    Q_INVOKABLE void ApplyMaterialOnProject();
    Q_INVOKABLE void ApplyMaterialSizeOnProject();
    Q_INVOKABLE void SelectMatCommand();
    Q_INVOKABLE void SelectMaterialTypeCommand();

    // Called by the popups' code: a tapped material, an edited width or height.
    Q_INVOKABLE void SetSelectedMaterialItem(editor::CraftingMaterialItem* item);
    Q_INVOKABLE void OnMaterialSizeWidthChanged() { MatchPresetToTypedSize(); }
    Q_INVOKABLE void OnMaterialSizeHeightChanged() { MatchPresetToTypedSize(); }

signals:
    void VisiblePageChanged();
    void CanEditMatPageChanged();
    void NextButtonTextChanged();
    void IsBackButtonVisibleChanged();
    void CanChooseNextPageChanged();
    void SelectedCraftingMatChanged();
    void CraftingProjectMatIconChanged();
    void CraftingProjectMatChanged();
    void SelectedMaterialValueChanged();
    void MaterialSearchTextValueChanged();
    void CanChangeMaterialTypeChanged();
    void SelectedCraftingMaterialChanged();
    void BookmarkChanged();
    void SelectedMaterialSizeChanged();
    void MaterialSizeWidthInMmChanged();
    void MaterialSizeHeightInMmChanged();

private:
    void BuildMats(cutter::CraftingMachineSize machineSize);
    void BuildFamilies();
    void SetVisiblePage(PrepareProjectPage page);
    void RaiseStepChanged();
    void SetNextButtonText(const QString& value);
    void SetIsBackButtonVisible(bool value);
    void RebuildMaterialList(const std::vector<const CraftingMaterialSettings*>& entries);
    void MatchPresetToTypedSize();
    void DeliverProjectResult();
    void GoBack(shell::NavigationParameters parameters);
    QString Text(const char* key) const;

    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<core::IPreferences> m_preferences;
    std::shared_ptr<const ICraftingMaterialsService> m_materials;
    std::shared_ptr<const shell::II18n> m_i18n;

    PrepareProjectPage m_visiblePage = PrepareProjectPage::Mat;
    QString m_nextButtonText;
    bool m_isBackButtonVisible = false;
    bool m_forPrinting = false;

    ObjectListModel* m_matItems;
    CraftingProjectMatItem* m_selectedCraftingMat = nullptr;
    QString m_craftingProjectMatIcon;
    QString m_craftingProjectMat;
    QString m_noMatForMachineText;

    MaterialItemListModel* m_materialItems;
    MaterialItem m_selectedMaterial;
    QString m_materialSearchText;
    std::vector<CraftingMaterialSettings> m_allMaterials;
    ObjectListModel* m_materialList;
    CraftingMaterialItemPtr m_selectedCraftingMaterial;
    CraftingMaterialItemPtr m_bookmark;

    ObjectListModel* m_materialSizeItems;
    MaterialSizeItem* m_customPresetMaterialSize = nullptr;
    MaterialSizeItem* m_selectedMaterialSize = nullptr;
    float m_materialSizeWidthInMm = 0;
    float m_materialSizeHeightInMm = 0;

    // Between an Apply on the material step and its delivery, further presses do nothing.
    bool m_applyInProgress = false;
    QTimer m_applyTimer;
};

} // namespace editor
