#pragma once
// The project page: the design split by material colour, one laid-out copy
// per arrangement, the settings of every material kept apart, the bounds
// checks and the printing of print-and-cut sheets.
#include "cutter/machines/CraftingMachineSize.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "document/CraftingDocumentRGB.h"
#include "editor/canvas/ICraftingProjectPreviewViewModel.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "pages/project/CraftingProjectServices.h"
#include "editor/sendtocutter/SendToCutterSettings.h"
#include "gfx/Matrix.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QColor>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cutter {
class ICutterConnection;
} // namespace cutter

namespace document {
class ICraftingDocument;
class ICraftingDocumentElement;
} // namespace document

namespace editor {

class CraftingMaterialItem;
class CraftingProjectMaterialItem;
class CraftingProjectMatItem;
class MaterialSizeItem;
class ObjectListModel;
class ToolbarItems;

class CraftingProjectViewModel : public shell::ViewModelBaseEx,
                                 public shell::INavigationAware,
                                 public ICraftingProjectPreviewViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(editor::ObjectListModel* Materials READ Materials CONSTANT)
    Q_PROPERTY(editor::ObjectListModel* CraftingMatItems READ CraftingMatItems CONSTANT)
    Q_PROPERTY(editor::CraftingProjectMatItem* SelectedCraftingMat READ SelectedCraftingMat NOTIFY SelectedCraftingMatChanged)
    Q_PROPERTY(QString CraftingMatIcon READ CraftingMatIcon NOTIFY CraftingMatIconChanged)
    Q_PROPERTY(QString CraftingMatImage READ CraftingMatImage NOTIFY CraftingMatImageChanged)
    Q_PROPERTY(float CraftingMatWidthInMm READ CraftingMatWidthInMm NOTIFY CraftingMatSizeChanged)
    Q_PROPERTY(float CraftingMatHeightInMm READ CraftingMatHeightInMm NOTIFY CraftingMatSizeChanged)
    Q_PROPERTY(editor::ObjectListModel* CraftingMaterialItems READ CraftingMaterialItems CONSTANT)
    Q_PROPERTY(editor::CraftingMaterialItem* SelectedCraftingMaterial READ SelectedCraftingMaterial
                   NOTIFY SelectedCraftingMaterialChanged)
    Q_PROPERTY(editor::ObjectListModel* MaterialSizeItems READ MaterialSizeItems CONSTANT)
    Q_PROPERTY(editor::MaterialSizeItem* SelectedMaterialSize READ SelectedMaterialSize NOTIFY SelectedMaterialSizeChanged)
    Q_PROPERTY(float MaterialSizeWidthInMm READ MaterialSizeWidthInMm NOTIFY MaterialSizeWidthInMmChanged)
    Q_PROPERTY(float MaterialSizeHeightInMm READ MaterialSizeHeightInMm NOTIFY MaterialSizeHeightInMmChanged)
    Q_PROPERTY(QColor SelectedMaterialColor READ SelectedMaterialColor NOTIFY SelectedMaterialColorChanged)
    Q_PROPERTY(int ArrangeCutPieces READ ArrangeCutPieces NOTIFY ArrangeCutPiecesChanged)
    Q_PROPERTY(bool ManualSwitch READ ManualSwitch NOTIFY ManualSwitchChanged)
    Q_PROPERTY(bool MoveToTopSwitch READ MoveToTopSwitch NOTIFY MoveToTopSwitchChanged)
    Q_PROPERTY(bool QuickWeld READ QuickWeld NOTIFY QuickWeldChanged)
    Q_PROPERTY(bool FlipForReverseCutting READ FlipForReverseCutting WRITE SetFlipForReverseCutting
                   NOTIFY FlipForReverseCuttingChanged)
    Q_PROPERTY(bool FlipForReverseCuttingAutomaticallyEnabled READ FlipForReverseCuttingAutomaticallyEnabled
                   NOTIFY FlipForReverseCuttingAutomaticallyEnabledChanged)
    Q_PROPERTY(bool CanFlipForReverseCutting READ CanFlipForReverseCutting NOTIFY CanFlipForReverseCuttingChanged)
    Q_PROPERTY(bool CanPrint READ CanPrint NOTIFY CanPrintChanged)
    Q_PROPERTY(bool CanSendToCutter READ CanSendToCutter NOTIFY CanSendToCutterChanged)
    Q_PROPERTY(int PreviewZoomCounter READ PreviewZoomCounter NOTIFY PreviewZoomCounterChanged)
    Q_PROPERTY(int PreviewRedrawCounter READ PreviewRedrawCounter NOTIFY PreviewRedrawCounterChanged)
    Q_PROPERTY(int PreviewResetSelectionCounter READ PreviewResetSelectionCounter
                   NOTIFY PreviewResetSelectionCounterChanged)
    Q_PROPERTY(float ZoomByPercentage READ ZoomByPercentage NOTIFY ZoomByPercentageChanged)
    Q_PROPERTY(editor::ObjectListModel* ZoomToolbarItemSource READ ZoomToolbarItemSource CONSTANT)
    Q_PROPERTY(int CraftingMachineSize READ CraftingMachineSizeValue CONSTANT)
    // The asynchronous commands refuse a second run while one goes.
    Q_PROPERTY(bool canPrintCmd READ CanPrintCmd NOTIFY canPrintCmdChanged)
    Q_PROPERTY(bool canShowMatOptions READ CanShowMatOptions NOTIFY canShowMatOptionsChanged)
    Q_PROPERTY(bool canShowMaterialOption READ CanShowMaterialOption NOTIFY canShowMaterialOptionChanged)
    Q_PROPERTY(bool canShowMaterialSizeOption READ CanShowMaterialSizeOption NOTIFY canShowMaterialSizeOptionChanged)

public:
    enum class EDocumentType {
        original = 0,
        arrange = 1,
        arrange_manual = 2,
        arrange_with_flip = 3,
        arrange_with_flip_manual = 4,
        no_arrange = 5,
        no_arrange_to_top = 6,
        no_arrange_with_flip = 7,
        no_arrange_with_flip_to_top = 8,
    };
    Q_ENUM(EDocumentType)

    static constexpr const char* CraftingMachineKey = "CraftingMachineKey";
    static constexpr const char* OriginalCraftingDocumentKey = "OriginalCraftingDocument";
    static constexpr const char* CraftingMaterialColorSettingsKey = "CraftingMaterialColorSettings";
    static constexpr const char* MissingMachineMessage =
        "NavigationParameters > (key: CraftingMachineKey, value: CraftingMachinesItem-type) was expected.";

    explicit CraftingProjectViewModel(CraftingProjectServices services, QObject* parent = nullptr);
    ~CraftingProjectViewModel() override;

    // Throws std::invalid_argument with MissingMachineMessage without a machine.
    void Initialize(const shell::NavigationParameters& parameters) override;
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;

    ObjectListModel* Materials() const { return m_materials; }
    ObjectListModel* CraftingMatItems() const { return m_matItems; }
    CraftingProjectMatItem* SelectedCraftingMat() const { return m_selectedCraftingMat; }
    const QString& CraftingMatIcon() const { return m_craftingMatIcon; }
    QString CraftingMatImage() const override { return m_craftingMatImage; }
    // The material size when there is no real mat.
    float CraftingMatWidthInMm() const override;
    float CraftingMatHeightInMm() const override;
    ObjectListModel* CraftingMaterialItems() const { return m_materialItems; }
    CraftingMaterialItem* SelectedCraftingMaterial() const { return m_selectedCraftingMaterial.get(); }
    ObjectListModel* MaterialSizeItems() const { return m_materialSizeItems; }
    MaterialSizeItem* CustomMaterialSize() const { return m_customMaterialSize; }
    MaterialSizeItem* SelectedMaterialSize() const { return m_selectedMaterialSize; }
    float MaterialSizeWidthInMm() const override { return m_materialSizeWidthInMm; }
    float MaterialSizeHeightInMm() const override { return m_materialSizeHeightInMm; }
    QColor SelectedMaterialColor() const override { return m_selectedMaterialColor; }
    int ArrangeCutPieces() const override { return m_arrangeCutPieces; }
    bool ManualSwitch() const override { return m_manualSwitch; }
    bool MoveToTopSwitch() const { return m_moveToTopSwitch; }
    bool QuickWeld() const { return m_quickWeld; }
    bool FlipForReverseCutting() const { return m_flipForReverseCutting; }
    void SetFlipForReverseCutting(bool value);
    bool FlipForReverseCuttingAutomaticallyEnabled() const { return m_flipAutomaticallyEnabled; }
    bool CanFlipForReverseCutting() const { return m_canFlipForReverseCutting; }
    bool CanPrint() const override { return m_canPrint; }
    bool CanSendToCutter() const { return m_canSendToCutter; }
    void SetCanSendToCutter(bool value);
    int PreviewZoomCounter() const { return m_previewZoomCounter; }
    int PreviewRedrawCounter() const { return m_previewRedrawCounter; }
    int PreviewResetSelectionCounter() const { return m_previewResetSelectionCounter; }
    float ZoomByPercentage() const override { return m_zoomByPercentage; }
    // Raises "ZoomByPercentage" even when the value stays.
    void SetZoomByPercentage(float value);
    ObjectListModel* ZoomToolbarItemSource() const { return m_zoomToolbar; }
    const cutter::CraftingMachinesItemPtr& CraftingMachine() const { return m_craftingMachine; }
    cutter::CraftingMachineSize CraftingMachineSize() const;
    int CraftingMachineSizeValue() const { return static_cast<int>(CraftingMachineSize()); }
    bool CanPrintCmd() const { return !m_printRunning; }
    bool CanShowMatOptions() const { return !m_matPopupRunning; }
    bool CanShowMaterialOption() const { return !m_materialPopupRunning; }
    bool CanShowMaterialSizeOption() const { return !m_sizePopupRunning; }

    // What the page's preview reads and keeps here.
    shell::BindableBase* Notifier() override { return this; }
    bool HasSelection() const { return m_hasSelection; }
    void SetHasSelection(bool value) override { m_hasSelection = value; }
    // The page's pan and zoom; all zeros until the page first zooms to the mat.
    gfx::Matrix DrawMatrix() const override { return m_drawMatrix; }
    void SetDrawMatrix(const gfx::Matrix& matrix) override { m_drawMatrix = matrix; }
    std::optional<QString> SelectedMaterialSizeKey() const override;
    void IncrementPreviewRedrawCounter() override { BumpRedraw(); }
    void IncrementPreviewResetSelectionCounter() override { BumpResetSelection(); }

    // Documents and the material list.
    EDocumentType DocumentType() const;
    // Made and kept on first use; none without the editor's document.
    std::shared_ptr<document::ICraftingDocument> CurrentCraftingDocument() override;
    std::shared_ptr<document::ICraftingDocument> CreateDocumentForType(EDocumentType type) const;
    void PopulateMaterials();
    Q_INVOKABLE void BumpPrintElements() override;
    void ResetManualCraftingDocuments();
    const std::vector<document::ICraftingDocumentElement*>& PrintElements() const { return _printElements; }
    // How many laid-out documents are kept (the original copy not counted).
    std::size_t CachedDocumentCount() const { return _documentBucket.size(); }

    // Bounds checks; false after an alert has been put up.
    bool CheckIfIsInBounds(bool printType);
    bool AnyElementOutside();
    bool AnyPrintElementOutside() const;

    // Selection of a material and the per-material memory.
    void SelectMaterialItem(CraftingProjectMaterialItem* item);
    void SelectNextMaterial();
    CraftingProjectMaterialItem* GetSelectedMaterialItem() const;
    void UpdateAutomaticallyFlipForReverseCutting();
    void OnMaterialSizeChanged(MaterialSizeItem* size);

    // Commands.
    Q_INVOKABLE void CloseCraftingProject();
    Q_INVOKABLE void SelectItemCommand(editor::CraftingProjectMaterialItem* item);
    Q_INVOKABLE void CutPiecesCommand(int arrangement);
    Q_INVOKABLE void ToggleManualSwitch() { OnManualSwitchToggled(); }
    Q_INVOKABLE void OnManualSwitchToggled();
    Q_INVOKABLE void ToggleMoveToTop();
    Q_INVOKABLE void OnFlipForReverseCuttingToggled();
    Q_INVOKABLE void ShowMatOptions();
    Q_INVOKABLE void ShowMaterialOption();
    Q_INVOKABLE void ShowMaterialSizeOption();
    Q_INVOKABLE void PrintCmd();
    Q_INVOKABLE void ZoomToolbarSelectedItemCommand(editor::ToolbarItems* item);
    // The awaitable forms of the asynchronous commands.
    QCoro::Task<> OnShowMatOptions();
    QCoro::Task<> OnShowMaterialOption();
    QCoro::Task<> OnShowMaterialSizeOption();
    QCoro::Task<> OnPrintCmd();

    // Sending the selected material: checks, connection, probe, the dialog.
    static constexpr const char* ConnectionAlertTitle = "Crafting Project";
    static constexpr const char* ConnectionAlertMessage =
        "Cannot establish a connection to your machine. Please check the connection and try again later.";
    Q_INVOKABLE void SendToCutter();
    QCoro::Task<> OnSendToCutter();
    // What the send dialog is told about the selected material.
    SendToCutterSettings MakeSendToCutterSettings() const;
    // x, y, width, height in millimetres of a material of that size.
    static QRectF PrintAndCutMarkerRect(float widthInMm, float heightInMm, bool landscape);

signals:
    void SelectedCraftingMatChanged();
    void CraftingMatIconChanged();
    void CraftingMatImageChanged();
    void CraftingMatSizeChanged();
    void SelectedCraftingMaterialChanged();
    void SelectedMaterialSizeChanged();
    void MaterialSizeWidthInMmChanged();
    void MaterialSizeHeightInMmChanged();
    void SelectedMaterialColorChanged();
    void ArrangeCutPiecesChanged();
    void ManualSwitchChanged();
    void MoveToTopSwitchChanged();
    void QuickWeldChanged();
    void FlipForReverseCuttingChanged();
    void FlipForReverseCuttingAutomaticallyEnabledChanged();
    void CanFlipForReverseCuttingChanged();
    void CanPrintChanged();
    void CanSendToCutterChanged();
    void PreviewZoomCounterChanged();
    void PreviewRedrawCounterChanged();
    void PreviewResetSelectionCounterChanged();
    void ZoomByPercentageChanged();
    void canPrintCmdChanged();
    void canShowMatOptionsChanged();
    void canShowMaterialOptionChanged();
    void canShowMaterialSizeOptionChanged();

private:
    void BuildMats();
    void BuildMaterialSizes();
    void BuildZoomToolbar();
    void BuildMaterialItems();
    void FitDefaultSizeToMat(const CraftingProjectMatItem* mat);
    void SetSelectedMaterialSettings(const CraftingProjectMaterialItem* item);
    void GetSelectedMaterialSettings(const CraftingProjectMaterialItem* item);
    void SetSelectedCraftingMat(CraftingProjectMatItem* mat);
    void SetSelectedCraftingMaterial(std::shared_ptr<CraftingMaterialItem> material);
    void SetSelectedMaterialSize(MaterialSizeItem* size);
    void SetMaterialSize(float widthInMm, float heightInMm);
    void SetArrangeCutPieces(int value);
    void SetManualSwitch(bool value);
    void SetCanPrint(bool value);
    void SetCanFlipForReverseCutting(bool value);
    void SetFlipForReverseCuttingAutomaticallyEnabled(bool value);
    void SetSelectedMaterialColor(const QColor& value);
    void BumpZoom();
    void BumpRedraw();
    void BumpResetSelection();
    void StopWheelZoom();
    void DropAllDocuments();
    bool IsLandscape() const;
    document::CraftingDocumentRGB SelectedMaterialRGB() const;
    CraftingProjectMatItem* FindMat(const QString& key) const;
    std::shared_ptr<CraftingMaterialItem> FindMaterial(const QString& key) const;
    MaterialSizeItem* FindMaterialSize(const QString& key) const;
    QString Text(const char* key) const;
    QCoro::Task<> ShowPopup(bool CraftingProjectViewModel::*running, void (CraftingProjectViewModel::*changed)(),
                            QString name, shell::NavigationParameters parameters);
    QCoro::Task<> PrintAndReport();
    void ShowOutOfBoundsAlert(const char* messageKey);
    // A connection opened for one send, closed unless the dialog took it.
    struct SendAttempt {
        std::shared_ptr<cutter::ICutterConnection> connection;
        bool closeWhenDone = true;
    };
    // A failure text when the dialog could not be opened; none otherwise.
    QCoro::Task<std::optional<QString>> SendSelectedMaterial(SendAttempt& attempt);
    QCoro::Task<std::shared_ptr<cutter::ICutterConnection>> OpenCutterConnection();
    QCoro::Task<> ShowConnectionAlert();
    void PostCanSendToCutter(bool value);

    CraftingProjectServices m_services;

    std::shared_ptr<document::ICraftingDocument> _originalCraftingDocument;
    std::map<EDocumentType, std::shared_ptr<document::ICraftingDocument>> _documentBucket;
    std::map<QRgb, CraftingMaterialColorSettings> _materialColorSettings;
    CraftingMaterialColorSettings _defaultCraftingMaterialSettings;
    std::vector<document::ICraftingDocumentElement*> _printElements;
    // The document the print parts live in, held while they are.
    std::shared_ptr<document::ICraftingDocument> m_printElementsDocument;
    // The print parts found last in each arrangement's document: switching
    // back to a laid-out arrangement must not walk its elements again.
    struct KeptPrintElements {
        std::weak_ptr<document::ICraftingDocument> document;
        document::CraftingDocumentRGB material;
        std::vector<document::ICraftingDocumentElement*> elements;
    };
    std::map<EDocumentType, KeptPrintElements> m_keptPrintElements;

    ObjectListModel* m_materials;
    ObjectListModel* m_matItems;
    ObjectListModel* m_materialItems;
    ObjectListModel* m_materialSizeItems;
    ObjectListModel* m_zoomToolbar;
    MaterialSizeItem* m_customMaterialSize = nullptr;

    CraftingProjectMatItem* m_selectedCraftingMat = nullptr;
    QString m_craftingMatIcon;
    QString m_craftingMatImage;
    std::shared_ptr<CraftingMaterialItem> m_selectedCraftingMaterial;
    MaterialSizeItem* m_selectedMaterialSize = nullptr;
    float m_materialSizeWidthInMm = 0;
    float m_materialSizeHeightInMm = 0;
    QColor m_selectedMaterialColor;
    int m_arrangeCutPieces = -1;
    bool m_manualSwitch = false;
    bool m_moveToTopSwitch = true;
    bool m_quickWeld = true;
    bool m_flipForReverseCutting = false;
    bool m_flipAutomaticallyEnabled = false;
    bool m_canFlipForReverseCutting = true;
    bool m_canPrint = false;
    bool m_hasSelection = false;
    gfx::Matrix m_drawMatrix = gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0);
    bool m_canSendToCutter = false;
    int m_previewZoomCounter = 0;
    int m_previewRedrawCounter = 0;
    int m_previewResetSelectionCounter = 0;
    float m_zoomByPercentage = 100;
    cutter::CraftingMachinesItemPtr m_craftingMachine;

    bool m_printRunning = false;
    bool m_matPopupRunning = false;
    bool m_materialPopupRunning = false;
    bool m_sizePopupRunning = false;
    bool m_wheelZoomObserved = false;
};

} // namespace editor
