#pragma once
// The editor page's view model: it owns the open document for as long as the
// page lives and is the one road by which the canvas, buttons and menus change
// it. Every edit takes an undo snapshot, makes one document call, bumps the
// two change counters the canvas follows and runs the common tail. Each region
// of the page (tool column, panels, film strip, files, machines) is an object
// of its own that QML reaches as a property of this one (`vm.Multiply`, ...),
// and that changes the document only through this object.
#include "cloud/messages/LarkspurFileOpener.h"
#include "editor/viewmodel/AlignSelectedEnum.h"
#include "editor/viewmodel/CraftingEditPanelTabItem.h"
#include "editor/viewmodel/CraftingEditPanelTabType.h"
#include "editor/viewmodel/CraftingFilmstripRegion.h"
#include "editor/viewmodel/CraftingMachinesRegion.h"
#include "editor/viewmodel/CraftingOutputPanel.h"
#include "editor/viewmodel/CraftingInsert.h"
#include "editor/viewmodel/CraftingPathPanel.h"
#include "editor/viewmodel/CraftingProjectFiles.h"
#include "editor/viewmodel/CraftingToolbars.h"
#include "editor/viewmodel/CraftingGroupPanel.h"
#include "editor/viewmodel/CraftingLetteringPanel.h"
#include "editor/viewmodel/CraftingMultiplyPanel.h"
#include "editor/viewmodel/CraftingImagePanel.h"
#include "editor/viewmodel/CraftingSelectionEnum.h"
#include "editor/viewmodel/CraftingTouchMode.h"
#include "editor/viewmodel/CraftingTransformPanel.h"
#include "editor/viewmodel/CraftingViewPanel.h"
#include "editor/viewmodel/ICanvasPage.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "editor/viewmodel/EditorServices.h"
#include "editor/viewmodel/CraftingVMShortcutKeysService.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "gfx/Matrix.h"
#include "gfx/Point.h"
#include "shell/IEditorShortcutSuspension.h"
#include "shell/IOpenProjectSaving.h"
#include "shell/MeasurementUnitsEnum.h"
#include "shell/SelectedActionForCloseProject.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace document {
class RasterImageElement;
}

namespace editor {

class PushedDesignHook;

class CraftingMachineCanvasPageViewModel : public shell::BindableBase,
                                           public shell::IInitialize,
                                           public shell::INavigationAware,
                                           public shell::IEditorShortcutSuspension,
                                           public shell::IOpenProjectSaving,
                                           public shell::ICraftingMachineCanvasPageViewModel,
                                           public cloud::ILarkspurDesignInsertion {
    Q_OBJECT
    Q_INTERFACES(shell::IEditorShortcutSuspension shell::IOpenProjectSaving)
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(int SvgElementCounter READ SvgElementCounter NOTIFY SvgElementCounterChanged)
    Q_PROPERTY(int SelectedSvgElementCounter READ SelectedSvgElementCounter NOTIFY SelectedSvgElementCounterChanged)
    Q_PROPERTY(float SvgCanvasWidth READ SvgCanvasWidth WRITE SetSvgCanvasWidth NOTIFY SvgCanvasWidthChanged)
    Q_PROPERTY(float SvgCanvasHeight READ SvgCanvasHeight WRITE SetSvgCanvasHeight NOTIFY SvgCanvasHeightChanged)
    Q_PROPERTY(bool StartButtonEnabled READ StartButtonEnabled NOTIFY StartButtonEnabledChanged)
    Q_PROPERTY(bool IsGridElementOutside READ IsGridElementOutside NOTIFY IsGridElementOutsideChanged)
    Q_PROPERTY(float SelectedElementWidth READ SelectedElementWidth NOTIFY SelectedElementWidthChanged)
    Q_PROPERTY(float SelectedElementHeight READ SelectedElementHeight NOTIFY SelectedElementHeightChanged)
    Q_PROPERTY(QString ProjectName READ ProjectName WRITE SetProjectName NOTIFY ProjectNameChanged)
    Q_PROPERTY(bool UndoIsAvailable READ UndoIsAvailable NOTIFY UndoRedoAvailabilityChanged)
    Q_PROPERTY(bool RedoIsAvailable READ RedoIsAvailable NOTIFY UndoRedoAvailabilityChanged)
    Q_PROPERTY(bool IsMultipleSelection READ IsMultipleSelection WRITE SetIsMultipleSelection NOTIFY
                   IsMultipleSelectionChanged)
    Q_PROPERTY(int CraftingTouchMode READ CraftingTouchModeValue NOTIFY CraftingTouchModeChanged)
    Q_PROPERTY(int CraftingSelectionState READ CraftingSelectionStateValue NOTIFY CraftingSelectionStateChanged)
    // Canvas view settings.
    Q_PROPERTY(editor::CraftingViewPanel* ViewPanel READ ViewPanel CONSTANT)
    // The tool column, top bars, flyout, menus, keys and help mode.
    Q_PROPERTY(editor::CraftingToolbars* Toolbars READ Toolbars CONSTANT)

public:
    explicit CraftingMachineCanvasPageViewModel(EditorServices services, QObject* parent = nullptr);
    ~CraftingMachineCanvasPageViewModel() override;

    // Document and counters.
    document::ICraftingDocument* CraftingDocument() const { return m_document.get(); }
    void SetCraftingDocument(std::shared_ptr<document::ICraftingDocument> document);
    int SvgElementCounter() const { return m_svgElementCounter; }
    int SelectedSvgElementCounter() const { return m_selectedSvgElementCounter; }
    void BumpSvgElementCounter();
    void BumpSelectedSvgElementCounter();
    void BumpSvgElementCounterAndPopulateFilmstripEtc();
    Q_INVOKABLE void Update_PopulateFilmstrip_SaveKYX();
    void UpdateCuttableElements();
    // The edit pattern around one document call that answers whether it
    // changed something; false leaves document, history and counters as they were.
    // A change raises both counters unless told otherwise (panel values leave
    // the selection as it was; a name does not repaint).
    struct EditCounters {
        bool document = true;
        bool selection = true;
    };
    bool EditDocument(const std::function<bool(document::ICraftingDocument&)>& change);
    bool EditDocument(const std::function<bool(document::ICraftingDocument&)>& change, EditCounters counters);

    // Canvas size.
    float SvgCanvasWidth() const { return m_svgCanvasWidth; }
    float SvgCanvasHeight() const { return m_svgCanvasHeight; }
    void SetSvgCanvasWidth(float value);
    void SetSvgCanvasHeight(float value);
    void UpdateCraftingDocumentSizeDebounced();
    // False when the size was refused or is the document's already.
    bool UpdateCraftingDocumentSize(float width, float height);

    // View state the canvas page writes and reads.
    const gfx::Matrix& DrawMatrix() const { return m_drawMatrix; }
    void SetDrawMatrix(const gfx::Matrix& matrix);
    QRect DrawBounds() const { return m_drawBounds; }
    void SetDrawBounds(QRect bounds) { m_drawBounds = bounds; }
    gfx::Point CanvasViewDrawCoordToDocument(gfx::Point viewPoint) const;
    editor::CraftingTouchMode CraftingTouchMode() const { return m_touchMode; }
    int CraftingTouchModeValue() const { return static_cast<int>(m_touchMode); }
    void SetCraftingTouchMode(editor::CraftingTouchMode mode);
    bool IsGridElementOutside() const { return m_isGridElementOutside; }
    void SetIsGridElementOutside(bool value);
    // True while the context menu is open (it says so through the right-click
    // event); taps on the canvas select nothing meanwhile.
    bool IsContextMenuDisplayed() const { return m_isContextMenuDisplayed; }

    // Canvas view settings: presets, grid, ruler and background, zoom requests.
    CraftingViewPanel* ViewPanel() const { return m_viewPanel.get(); }
    // The menus' View flags.
    bool IsRulerVisible() const override { return m_viewPanel->IsRulerVisible(); }
    bool IsGridVisible() const override { return m_viewPanel->IsGridVisible(); }
    // The view panel chose a preset: the canvas takes its size.
    void OnSelectedPresetCanvasSizeChanged() { OnPropertyChanged("SelectedPresetCanvasSize"); }
    // The editor's text under key in the user's language; the key without texts.
    QString TextOf(const char* key) const { return Text(key); }

    // Selection. HasSelection is rewritten on every selection change and
    // never raised; the page follows SelectedSvgElementCounter instead.
    bool HasSelection() const { return m_hasSelection; }
    editor::CraftingSelectionEnum CraftingSelectionState() const { return m_selectionState; }
    int CraftingSelectionStateValue() const { return static_cast<int>(m_selectionState); }
    void SetCraftingSelectionState(editor::CraftingSelectionEnum state);
    bool hasElements() const;
    bool canWeld() const;
    bool CanAlign() const;
    // The application clipboard file holds something to paste.
    bool CanPaste() const;
    Q_INVOKABLE void OnSelectNone();
    Q_INVOKABLE void OnSelectAll();
    // True when box select was switched on.
    Q_INVOKABLE bool SetBoxSelectMode();
    Q_INVOKABLE void OnBoxSelect();
    void SetSelectedElement(document::ICraftingDocumentElement* element, bool isMultipleSelection);
    void Setselected(document::ICraftingDocumentElement* element);
    // A film-strip tile tapped: closes the toolbar's flyout and selects the
    // tile's element (none for a tile without one), adding to the selection
    // while multiple selection is on. No undo entry.
    void OnSelectItemCommand(document::ICraftingDocumentElement* element);
    void SetHasSelection(bool value) { m_hasSelection = value; }
    float SelectedElementWidth() const { return m_selectedElementWidth; }
    float SelectedElementHeight() const { return m_selectedElementHeight; }
    bool IsMultipleSelection() const { return m_isMultipleSelection; }
    void SetIsMultipleSelection(bool value);
    bool SelectSvgElement(gfx::Point ptDocument, bool allowEmptySelect);
    bool SelectByRectangle(float left, float top, float right, float bottom);
    bool SelectNoneAndRefreshUI();
    // Names the group, path and image panels loaded; a tap commits them.
    void SetPanelNames(QString groupName, QString pathName, QString imageName);

    bool StartButtonEnabled() const { return m_startButtonEnabled; }

    // Undo and redo.
    bool UndoIsAvailable() const;
    bool RedoIsAvailable() const;
    Q_INVOKABLE void OnUndo();
    Q_INVOKABLE void OnRedo();
    void PostApplyUndoRedo();
    void BumpUndoRedoManagerAvailability();

    // ---- Editing the selection (CraftingMachineCanvasPageViewModelEditing.cpp) ----
    // Each command is one undo entry that bumps both counters and runs the
    // tail; a command the document refuses leaves everything as it was.
    Q_PROPERTY(shell::Command* GroupCommand READ GroupCommand CONSTANT)
    Q_PROPERTY(shell::Command* UngroupCommand READ UngroupCommand CONSTANT)
    Q_PROPERTY(shell::Command* AttachCommand READ AttachCommand CONSTANT)
    Q_PROPERTY(shell::Command* AlignSelectedCommand READ AlignSelectedCommand CONSTANT)
    Q_PROPERTY(shell::Command* BreakApartCommand READ BreakApartCommand CONSTANT)
public:
    Q_INVOKABLE void OnDeleteSelected();
    Q_INVOKABLE void OnDuplicateSelected();
    Q_INVOKABLE void OnGroupSelected();
    Q_INVOKABLE void OnUngroupSelected();
    Q_INVOKABLE void OnDetachSelected();
    Q_INVOKABLE void OnCombineSelected();
    Q_INVOKABLE void OnUncombineSelected();
    Q_INVOKABLE void OnWeldSelectedPaths();
    Q_INVOKABLE void OnMoveToFront();
    Q_INVOKABLE void OnMoveForwards();
    Q_INVOKABLE void OnMoveBackwards();
    Q_INVOKABLE void OnMoveToBack();
    Q_INVOKABLE void OnLockSelected();
    Q_INVOKABLE void OnUnlockAll();
    Q_INVOKABLE void OnHideSelected();
    Q_INVOKABLE void OnShowAll();
    // Groups as an attached group and gives its paths one material colour
    // (the print colour, else the material colour, else white), one entry.
    Q_INVOKABLE void OnAttachSelected();
    // An alignment that moves nothing records nothing.
    void OnAlignSelected(editor::AlignSelectedEnum how);
    Q_INVOKABLE void OnAlignSelected(int how) { OnAlignSelected(static_cast<editor::AlignSelectedEnum>(how)); }
    // Splits the selected embedded SVG images into print elements.
    QCoro::Task<> OnBreakApart();
    QCoro::Task<bool> ConvertSelectedEmbeddedSvgsToPrints();
    // The application clipboard is the local store's clipboard file holding a
    // kyx document of the copied elements. False when nothing was selected or
    // the file could not be written (reported to the crash client).
    QCoro::Task<bool> CopySelected();
    // A cut deletes only what was copied: one undo entry, the delete's.
    QCoro::Task<> CutSelectedAsync();
    QCoro::Task<> PasteSelectedAsync();
    Q_INVOKABLE void OnCopySelected();
    Q_INVOKABLE void OnCutSelected();
    Q_INVOKABLE void OnPasteSelected();
    // The paste alert; no message is the "not a kyx file" text.
    QCoro::Task<> DisplayError(std::optional<QString> message = std::nullopt);
    // A film-strip tile's lock: a group locks or unlocks its whole subtree, an
    // unlocked member unlocks its group. No undo entry.
    void OnLockCommand(document::ICraftingDocumentElement* element);
    void OnClipboardContentChanged();
    shell::Command* GroupCommand();
    shell::Command* UngroupCommand();
    shell::Command* AttachCommand();
    shell::Command* AlignSelectedCommand();
    shell::Command* BreakApartCommand();
private:
    void RunStandardCommand(bool (document::ICraftingDocument::*operation)());
    // ---- end of editing the selection ----

    // ---- The regions of the page, each its own object (see docs/ui-layer.md) ----
    Q_PROPERTY(editor::CraftingTransformPanel* Transform READ Transform CONSTANT)
    Q_PROPERTY(editor::CraftingMultiplyPanel* Multiply READ Multiply CONSTANT)
    Q_PROPERTY(editor::CraftingFilmstripRegion* Filmstrip READ Filmstrip CONSTANT)
    Q_PROPERTY(editor::CraftingPathPanel* PathPanel READ PathPanel CONSTANT)
    Q_PROPERTY(editor::CraftingGroupPanel* GroupPanel READ GroupPanel CONSTANT)
    Q_PROPERTY(editor::CraftingLetteringPanel* LetteringPanel READ LetteringPanel CONSTANT)
    Q_PROPERTY(editor::CraftingImagePanel* ImagePanel READ ImagePanel CONSTANT)
    Q_PROPERTY(editor::CraftingMachinesRegion* Machines READ Machines CONSTANT)
    Q_PROPERTY(editor::CraftingOutputPanel* Output READ Output CONSTANT)
    Q_PROPERTY(editor::CraftingProjectFiles* Files READ Files CONSTANT)
    Q_PROPERTY(editor::CraftingInsert* Insert READ Insert CONSTANT)
    Q_PROPERTY(int MeasurementUnits READ MeasurementUnitsValue NOTIFY MeasurementUnitsChanged)
    Q_PROPERTY(shell::Command* NavigateAddBorder READ NavigateAddBorderCommand CONSTANT)
    Q_PROPERTY(shell::Command* CuttingMachineButton READ CuttingMachineButtonCommand CONSTANT)

public:
    CraftingTransformPanel* Transform() const { return m_transformPanel.get(); }
    CraftingMultiplyPanel* Multiply() const { return m_multiplyPanel.get(); }
    CraftingFilmstripRegion* Filmstrip() const { return m_filmstrip.get(); }
    CraftingPathPanel* PathPanel() const { return m_pathPanel.get(); }
    CraftingGroupPanel* GroupPanel() const { return m_groupPanel.get(); }
    CraftingLetteringPanel* LetteringPanel() const { return m_letteringPanel.get(); }
    CraftingImagePanel* ImagePanel() const { return m_imagePanel.get(); }
    CraftingMachinesRegion* Machines() const { return m_machines.get(); }
    CraftingOutputPanel* Output() const { return m_output.get(); }
    CraftingToolbars* Toolbars() const { return m_toolbars.get(); }
    CraftingProjectFiles* Files() const { return m_files.get(); }
    CraftingInsert* Insert() const { return m_insert.get(); }

    // What the regions read of the page besides the document: its services,
    // its texts, and whether an undo or redo is refreshing the panels.
    const EditorServices& Services() const { return m_services; }
    QString Text(const char* key) const;
    bool IsUndoRedoPaused() const { return m_pauseAddUndoRedo > 0; }
    // The open document, shared, for the pages that take it along.
    const std::shared_ptr<document::ICraftingDocument>& SharedCraftingDocument() const { return m_document; }
    shell::ClickHandler& Clicks() const;

    // Transform: an edit through the page's selection box: the undo entry and
    // a copy of the tree first, the box then naming the copies; false without a document.
    bool BeginSelectionBoxEdit(SvgSelectionRectangle& box);
    // Moves, turns or mirrors the selected elements in place, recording
    // nothing: the caller has taken the undo entry and the copy.
    void TransformSelectedElements(const gfx::Matrix& matrix);
    // An arrow key: the selection moves by (x, y) mm as one entry; nothing
    // selected or a right-hand panel open records nothing.
    Q_INVOKABLE void OnMove(float x, float y);
    static bool TransformElement(document::ICraftingDocumentElement* element, const gfx::Matrix& matrix);

    // Multiply: document settings that neither redraw nor save (step and
    // repeat's): with recordUndo an undo entry and a copy of the tree first;
    // no counters, no tail. Nothing without a document.
    void ChangeDocumentSettings(const std::function<void(document::ICraftingDocument&)>& change, bool recordUndo);

    // Group panel: the group name a panel loaded; the next tap commits it with
    // the path and image names (SetPanelNames). None: no group holds the selection.
    const std::optional<QString>& PanelGroupName() const { return m_groupName; }
    void SetPanelGroupName(std::optional<QString> name) { m_groupName = std::move(name); }
    bool SelectionHoldsLettering() const;

    // Image panel: the insert-image wizard's result, as the editor's arrival hands it on.
    void InsertImage(const editor::InsertImageResult& result);
    void EditImage(const editor::InsertImageResult& result);
    // The picture a bitmap result enters as, made on any thread (encoding and
    // decoding a big picture takes long): none without bytes to make it of,
    // a null element when they do not decode.
    struct PreparedPicture {
        bool hasBytes = false;
        std::shared_ptr<const document::RasterImageElement> element;
    };
    static PreparedPicture PreparePicture(const editor::InsertImageResult& result);
    // As above, with the picture prepared already.
    void InsertImage(const editor::InsertImageResult& result, const PreparedPicture& prepared);
    void EditImage(const editor::InsertImageResult& result, const PreparedPicture& prepared);
    // True when converted; false after the no-paths alert has been closed.
    QCoro::Task<bool> ConvertSelectedEmbeddedSvgsToPens();
    QCoro::Task<bool> ConvertSelectedEmbeddedSvgsToCuttingPaths();
    // The edit pattern around an awaited conversion: one undo entry when it
    // converted, the tree restored when it did not.
    QCoro::Task<> EditAroundConversion(QCoro::Task<bool> (CraftingMachineCanvasPageViewModel::*convert)());

    // A dialog over the editor suspends its keys and right click (the Toolbars region's).
    void SuspendShortcutKeysAndRightClick() override { m_toolbars->SuspendShortcutKeysAndRightClick(); }
    void ResumeShortcutKeysAndRightClick() override { m_toolbars->ResumeShortcutKeysAndRightClick(); }

    // The page showing this view model, held weakly.
    void SetCanvasPage(QObject* page);
    ICanvasPage* CanvasPage() const;

    // Machines: Start lowers its button while it runs.
    void SetStartButtonEnabled(bool value) {
        SetProperty(m_startButtonEnabled, value, &CraftingMachineCanvasPageViewModel::StartButtonEnabledChanged);
    }

    // Toolbars: the context menu says so through the right-click event.
    void SetIsContextMenuDisplayed(bool value) { m_isContextMenuDisplayed = value; }
    // Which grouping buttons the multiple-selection panel offers for its tab;
    // the menus ask the document instead (CraftingToolbars::ObjectMenuEnabledActions).
    bool CanGroup() const { return m_canGroup; }
    bool CanUngroup() const { return m_canUngroup; }
    bool CanAttach() const { return m_canAttach; }
    bool CanDetach() const { return m_canDetach; }
    void SetGroupAbilities(bool group, bool ungroup, bool attach, bool detach) {
        SetProperty(m_canGroup, group, &CraftingMachineCanvasPageViewModel::CanGroupChanged);
        SetProperty(m_canUngroup, ungroup, &CraftingMachineCanvasPageViewModel::CanUngroupChanged);
        SetProperty(m_canAttach, attach, &CraftingMachineCanvasPageViewModel::CanAttachChanged);
        SetProperty(m_canDetach, detach, &CraftingMachineCanvasPageViewModel::CanDetachChanged);
    }
    bool IsMakeHolesAvailable() const { return m_isMakeHolesAvailable; }
    bool IsBreakOutHolesAvailable() const { return m_isBreakOutHolesAvailable; }
    void SetHolesAvailability(bool makeHoles, bool breakOutHoles) {
        m_isMakeHolesAvailable = makeHoles;
        m_isBreakOutHolesAvailable = breakOutHoles;
    }

    // The desktop menus the shell asks the page for; the region answers.
    EnabledStates FileMenuEnabledActions() override { return m_toolbars->FileMenuEnabledActions(); }
    EnabledStates EditMenuEnabledActions() override { return m_toolbars->EditMenuEnabledActions(); }
    EnabledStates ObjectMenuEnabledActions() override { return m_toolbars->ObjectMenuEnabledActions(); }
    EnabledStates OutputMenuEnabledActions() override { return m_toolbars->OutputMenuEnabledActions(); }
    void HandleMenuItemEvents(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                              const QString& strokeKey) override {
        m_toolbars->HandleMenuItemEvents(pageName, keyCode, chosenItem, strokeKey);
    }

    // What the bars, menus, keys and the context menu reach, each virtual so
    // the toolbar tests can record the dispatch.
    // Help mode and its navigation (the region shows the topic).
    virtual void OnHelpSelectCommand(const QString& topic) { m_toolbars->OnHelpSelectCommand(topic); }
    virtual QCoro::Task<> NavigateToPageAsync(QString name) { return m_toolbars->NavigateToPageAsync(std::move(name)); }
    // Adds a lettering with the lettering panel's settings (body in CraftingLetteringPanel.cpp).
    virtual void OnAddLettering();
    virtual void OnInsertLine(bool horizontal) { m_pathPanel->OnInsertLine(horizontal); }
    // Bringing designs in (the Insert region, ...ViewModelBorders.cpp).
    virtual void OnCuttingMachineButton();
    virtual QCoro::Task<> OnAddBorders();
    virtual QCoro::Task<> OnInsertShape() { return m_insert->OnInsertShape(); }
    virtual QCoro::Task<> OnInsertSampleDesign() { return m_insert->OnInsertSampleDesign(); }
    virtual QCoro::Task<> OnInsertFromDeviceAsync() { return m_insert->OnInsertFromDeviceAsync(); }
    virtual QCoro::Task<> OnInsertFromVaultAsync() { return m_insert->OnInsertFromVaultAsync(); }
    virtual QCoro::Task<> OnInsertFromLibraryAsync() { return m_insert->OnInsertFromLibraryAsync(); }
    // Leaving and Rename (the Files region).
    virtual void HomeButtonClickCommand() { m_files->HomeButtonClickCommand(); }
    virtual QCoro::Task<> OnHomeButtonClickCommand(bool isUWPExitClicked) {
        return m_files->OnHomeButtonClickCommand(isUWPExitClicked);
    }
    virtual QCoro::Task<bool> OnFileRename() { return m_files->OnFileRename(); }
    // The save-changes question asked from outside the editor.
    void FlushUnsavedWork() override { m_files->FlushAutoSave(); }
    QCoro::Task<shell::SelectedActionForCloseProject>
    CarryOutCloseAnswer(shell::SelectedActionForCloseProject answer) override {
        return m_files->ExitPage(answer, m_files->CraftingProjectID());
    }

    // Project identity, kept in the preferences.
    QString ProjectName() const;
    void SetProjectName(const QString& name);

    // Arrivals (bodies in ...Lifecycle.cpp).
    void Initialize(const shell::NavigationParameters& parameters) override;
    void InitializeNewProject(float width, float height);
    void InitializeFinish();
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;
    QCoro::Task<> OnNavigatedToAsync(shell::NavigationParameters parameters);
    void ShowHelpInfoPopup();
    // The help intro has not been shown on this installation yet.
    bool HelpInfoPopupDue() const;
    shell::MeasurementUnitsEnum MeasurementUnits() const;
    int MeasurementUnitsValue() const { return static_cast<int>(MeasurementUnits()); }
    void BumpMeasurementUnits() { RaisePropertyChanged("MeasurementUnits"); }
    static QString TitleForScanForMachine() { return QStringLiteral("Scanning for your Cutting Machine"); }
    bool IsClipboardObserved() const { return bool(m_clipboardConnection); }
    bool IsPushedDesignHooked() const;
    // Pushed designs reach the page on screen; the Insert region inserts them.
    QCoro::Task<> InsertKYXFileFromStream(std::shared_ptr<std::istream> stream, QString filename,
                                          cloud::LarkspurDataType dataType) override {
        return m_insert->InsertKYXFileFromStream(std::move(stream), std::move(filename), dataType);
    }

    // Borders and the machine pages (...ViewModelBorders.cpp).
    void OnAddBorderClicked();
    // The output panel's picker: its selected item (a saved machine, or its
    // CraftingMachineEntry) becomes the default. Called directly: the Machines
    // region's signal is named SelectedCraftingMachineChanged.
    Q_INVOKABLE void OnSelectedCraftingMachine(const QVariant& selectedItem);
    shell::Command* NavigateAddBorderCommand();
    shell::Command* CuttingMachineButtonCommand();

signals:
    // Raised by SetGroupAbilities; the group panel passes them on.
    void CanGroupChanged();
    void CanUngroupChanged();
    void CanAttachChanged();
    void CanDetachChanged();
    void MeasurementUnitsChanged();

private:
    shell::Command* MakeCommand(std::function<void()> run);
    // The regions and what the page keeps for them, in the order they are
    // torn down in reverse.
    std::unique_ptr<CraftingTransformPanel> m_transformPanel;
    std::unique_ptr<CraftingMultiplyPanel> m_multiplyPanel;
    std::unique_ptr<CraftingFilmstripRegion> m_filmstrip;
    std::unique_ptr<CraftingPathPanel> m_pathPanel;
    std::unique_ptr<CraftingGroupPanel> m_groupPanel;
    std::unique_ptr<CraftingLetteringPanel> m_letteringPanel;
    std::unique_ptr<CraftingImagePanel> m_imagePanel;
    std::unique_ptr<CraftingMachinesRegion> m_machines;
    std::unique_ptr<CraftingOutputPanel> m_output;
    bool m_canGroup = false, m_canUngroup = false, m_canAttach = false, m_canDetach = false;
    bool m_isMakeHolesAvailable = false, m_isBreakOutHolesAvailable = false;
    std::unique_ptr<CraftingToolbars> m_toolbars;
    // Shared: its type is complete only where arrivals are.
    std::shared_ptr<PushedDesignHook> m_pushedDesigns;
    QMetaObject::Connection m_clipboardConnection;
    // Departures so far: an arrival that a page it opened covered again ends without the keys.
    int m_departures = 0;
    std::unique_ptr<CraftingProjectFiles> m_files;
    std::unique_ptr<CraftingInsert> m_insert;

public:


    core::IPreferences* Preferences() const { return m_services.preferences.get(); }
    shell::MessageCenter* Messages() const { return m_services.messages.get(); }
    // Delay of the canvas-size debounce.
    static constexpr int CanvasSizeDebounceMs = 500;

signals:
    void SvgElementCounterChanged();
    void SelectedSvgElementCounterChanged();
    void SvgCanvasWidthChanged();
    void SvgCanvasHeightChanged();
    void StartButtonEnabledChanged();
    void IsGridElementOutsideChanged();
    void SelectedElementWidthChanged();
    void SelectedElementHeightChanged();
    void ProjectNameChanged();
    void UndoRedoAvailabilityChanged();
    void IsMultipleSelectionChanged();
    void DrawMatrixChanged();
    void CraftingDocumentChanged();
    void CraftingTouchModeChanged();
    void CraftingSelectionStateChanged();

private:
    void OnPropertyChanged(const char* name);
    void CanvasSizeChangedReaction();
    void PresetChangedReaction();
    void SelectionCounterReaction();
    void FollowContextMenu();

    EditorServices m_services;
    std::shared_ptr<document::ICraftingDocument> m_document;
    int m_undoSubscription = 0;
    int m_svgElementCounter = 0;
    int m_selectedSvgElementCounter = 0;
    bool m_isUpdating = false;
    int m_pauseAddUndoRedo = 0;
    int m_changeCraftingDocumentSizeCounter = 0;
    float m_svgCanvasWidth = 300;
    float m_svgCanvasHeight = 300;
    gfx::Matrix m_drawMatrix;
    QRect m_drawBounds;
    editor::CraftingTouchMode m_touchMode = editor::CraftingTouchMode::default_;
    editor::CraftingSelectionEnum m_selectionState = editor::CraftingSelectionEnum::None;
    bool m_isGridElementOutside = false;
    bool m_hasSelection = false;
    bool m_isContextMenuDisplayed = false;
    float m_selectedElementWidth = 0;
    float m_selectedElementHeight = 0;
    bool m_isMultipleSelection = false;
    std::optional<QString> m_groupName, m_pathName, m_imageName;
    bool m_startButtonEnabled = false;
    // The grey-box notice of the design opened, said before the first start's help intro.
    QString m_noticeBeforeHelp;
    QPointer<QObject> m_canvasPage;
    std::unique_ptr<CraftingViewPanel> m_viewPanel;

};

} // namespace editor

