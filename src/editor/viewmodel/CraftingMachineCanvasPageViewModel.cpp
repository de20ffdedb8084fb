// State, counters, the edit pattern, the canvas size and the project name of the editor's view model.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "editor/viewmodel/PicturePlaceholders.h"

#include "core/IPreferences.h"
#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementLeaf.h"
#include "document/UndoRedoManager.h"
#include "editor/viewmodel/CraftingImagePanel.h"
#include "geometry/canvas/MathsHelpers.h"
#include "shell/II18n.h"
#include "shell/IWindowsToolbarTitleService.h"

#include <QTimer>

#include <cmath>

namespace editor {

using document::ICraftingDocument;
namespace CraftingExtensions = document::CraftingExtensions;
namespace MathsHelpers = geometry::Embroidery::MathsHelpers;

CraftingMachineCanvasPageViewModel::CraftingMachineCanvasPageViewModel(EditorServices services, QObject* parent)
    : shell::BindableBase(parent), m_services(std::move(services)) {
    m_pathPanel = std::make_unique<CraftingPathPanel>(*this);
    m_letteringPanel = std::make_unique<CraftingLetteringPanel>(*this);
    m_imagePanel = std::make_unique<CraftingImagePanel>(*this);
    m_filmstrip = std::make_unique<CraftingFilmstripRegion>(*this);
    m_machines = std::make_unique<CraftingMachinesRegion>(*this);
    m_output = std::make_unique<CraftingOutputPanel>(*this);
    m_viewPanel = std::make_unique<CraftingViewPanel>(*this);
    m_transformPanel = std::make_unique<CraftingTransformPanel>(*this);
    m_multiplyPanel = std::make_unique<CraftingMultiplyPanel>(*this);
    m_insert = std::make_unique<CraftingInsert>(*this);
    m_files = std::make_unique<CraftingProjectFiles>(*this);
    m_groupPanel = std::make_unique<CraftingGroupPanel>(*this);
    // The document is never absent: an empty one until Initialize brings another.
    // The bars first: the document's arrival sets their enabled states.
    m_toolbars = std::make_unique<CraftingToolbars>(*this);
    SetCraftingDocument(std::make_shared<document::CraftingDocument>());
    FollowContextMenu();
    // A picture drawn in the background replaces its placeholder on the
    // canvas and the film strip: no edit, no undo step, no autosave.
    PicturePlaceholders::Follow(
        this, [this] { return m_document.get(); },
        [this] {
            BumpSvgElementCounter();
            // A selected picture's box follows its drawn pixels; the selection itself is unchanged.
            RaisePropertyChanged("SelectedSvgElementCounter");
        },
        m_services.i18n, m_services.dialogs);
    m_machines->SetupCraftingMachinesListening();
    m_machines->SetCraftingMachineItems();
}

CraftingMachineCanvasPageViewModel::~CraftingMachineCanvasPageViewModel() {
    // No unbinding here: the window's listener may already be gone, and its
    // actions hold this view model weakly. A scheduled autosave is written.
    m_files->FlushAutoSave();
    if (m_document)
        m_document->UndoRedoManager().Unsubscribe(m_undoSubscription);
}

void CraftingMachineCanvasPageViewModel::SetCraftingDocument(std::shared_ptr<ICraftingDocument> document) {
    if (m_document == document)
        return;
    if (m_document)
        m_document->UndoRedoManager().Unsubscribe(m_undoSubscription);
    m_document = std::move(document);
    m_filmstrip->RetireFilmstripTree();
    if (m_document && m_services.lettering)
        m_document->SetCraftingLetteringHelper(m_services.lettering);
    // Every document, also one handed back by a navigation, brings the
    // multiply panel in line after its undo and redo.
    if (m_document)
        m_document->SetMultiplyAction(m_multiplyPanel->CreateMultiplyAction());
    emit CraftingDocumentChanged();
    RaisePropertyChanged("CraftingDocument");
    if (m_document) {
        m_undoSubscription = m_document->UndoRedoManager().Subscribe(
            [this](std::string_view) { BumpUndoRedoManagerAvailability(); });
        BumpUndoRedoManagerAvailability();
    }
}

void CraftingMachineCanvasPageViewModel::BumpSvgElementCounter() {
    SetProperty(m_svgElementCounter, m_svgElementCounter + 1,
                &CraftingMachineCanvasPageViewModel::SvgElementCounterChanged);
    // A scale of a lettering changes the size it is seen at.
    if (m_letteringPanel)
        m_letteringPanel->RefreshLetteringSize();
}

void CraftingMachineCanvasPageViewModel::BumpSelectedSvgElementCounter() {
    // Before the canvas hears of the selection, so it draws the preview on it.
    m_multiplyPanel->FollowSelection();
    SetProperty(m_selectedSvgElementCounter, m_selectedSvgElementCounter + 1,
                &CraftingMachineCanvasPageViewModel::SelectedSvgElementCounterChanged);
    OnPropertyChanged("SelectedSvgElementCounter");
}

void CraftingMachineCanvasPageViewModel::BumpSvgElementCounterAndPopulateFilmstripEtc() {
    BumpSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::Update_PopulateFilmstrip_SaveKYX() {
    UpdateCuttableElements();
    m_filmstrip->PopulateFilmstripOnly();
    m_files->StoreLocalKYXFileDebounced();
}

void CraftingMachineCanvasPageViewModel::UpdateCuttableElements() {
    bool cuttable = false;
    if (m_document) {
        for (document::ICraftingDocumentElement* element : m_document->Elements()) {
            const auto* leaf = document::CraftingElementTypeExtension::AsLeaf(element);
            if (leaf && leaf->Usage() == document::CraftingUsage::cutting) {
                cuttable = true;
                break;
            }
        }
    }
    SetProperty(m_startButtonEnabled, cuttable && !m_isGridElementOutside,
                &CraftingMachineCanvasPageViewModel::StartButtonEnabledChanged);
}

bool CraftingMachineCanvasPageViewModel::EditDocument(const std::function<bool(ICraftingDocument&)>& change) {
    return EditDocument(change, EditCounters{});
}

bool CraftingMachineCanvasPageViewModel::EditDocument(const std::function<bool(ICraftingDocument&)>& change,
                                                      EditCounters counters) {
    if (!m_document)
        return false;
    // The snapshot first: it refers to the tree the clone retires.
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    const auto [restore, unused] = m_document->CloneElementsBeforeMutation();
    if (!change(*m_document)) {
        restore();
        return false;
    }
    addUndo();
    if (counters.document)
        BumpSvgElementCounter();
    if (counters.selection)
        BumpSelectedSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
    return true;
}

void CraftingMachineCanvasPageViewModel::ChangeDocumentSettings(
    const std::function<void(ICraftingDocument&)>& change, bool recordUndo) {
    if (!m_document)
        return;
    if (recordUndo) {
        const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
        m_document->CloneElementsBeforeMutation();
        addUndo();
    }
    change(*m_document);
}

void CraftingMachineCanvasPageViewModel::SetSvgCanvasWidth(float value) {
    if (SetProperty(m_svgCanvasWidth, value, &CraftingMachineCanvasPageViewModel::SvgCanvasWidthChanged))
        OnPropertyChanged("SvgCanvasWidth");
}

void CraftingMachineCanvasPageViewModel::SetSvgCanvasHeight(float value) {
    if (SetProperty(m_svgCanvasHeight, value, &CraftingMachineCanvasPageViewModel::SvgCanvasHeightChanged))
        OnPropertyChanged("SvgCanvasHeight");
}

void CraftingMachineCanvasPageViewModel::OnPropertyChanged(const char* name) {
    if (m_isUpdating)
        return;
    const QLatin1String property(name);
    if (property == QLatin1String("SelectedPresetCanvasSize")) {
        PresetChangedReaction();
    } else if (property == QLatin1String("SvgCanvasWidth") || property == QLatin1String("SvgCanvasHeight")) {
        CanvasSizeChangedReaction();
    } else if (property == QLatin1String("SelectedSvgElementCounter")) {
        SelectionCounterReaction();
    }
}

void CraftingMachineCanvasPageViewModel::PresetChangedReaction() {
    MaterialSizeItem* preset = m_viewPanel->SelectedPresetCanvasSize();
    if (!preset || preset == m_viewPanel->CustomPresetCanvasSize())
        return;
    m_isUpdating = true;
    SetSvgCanvasHeight(preset->HeightInMm());
    SetSvgCanvasWidth(preset->WidthInMm());
    m_isUpdating = false;
    UpdateCraftingDocumentSizeDebounced();
    BumpSvgElementCounter();
    BumpSelectedSvgElementCounter();
}

void CraftingMachineCanvasPageViewModel::CanvasSizeChangedReaction() {
    m_isUpdating = true;
    MaterialSizeItem* match = m_viewPanel->CustomPresetCanvasSize();
    for (MaterialSizeItem* preset : m_viewPanel->PresetCanvasSizes()) {
        // Exact float comparison: 304.8 matches only the float the table holds.
        if (preset->HeightInMm() == m_svgCanvasHeight && preset->WidthInMm() == m_svgCanvasWidth) {
            match = preset;
            break;
        }
    }
    m_viewPanel->SetSelectedPresetCanvasSize(match);
    m_isUpdating = false;
    UpdateCraftingDocumentSizeDebounced();
    BumpSvgElementCounter();
    BumpSelectedSvgElementCounter();
}

void CraftingMachineCanvasPageViewModel::SelectionCounterReaction() {
    std::vector<document::ICraftingDocumentElement*> selected;
    if (m_document)
        selected = m_document->SelectedObjects().toVector();
    m_hasSelection = !selected.empty();
    BumpUndoRedoManagerAvailability();
    const std::optional<gfx::Rect> bounds = CraftingExtensions::CalculateTotalTransformedBounds(selected);
    // Float noise below a ten-thousandth of a millimetre must not round a
    // 10 mm selection up to 10.1.
    const auto size = [](float extent) {
        return MathsHelpers::RoundUp1dp(static_cast<float>(std::round(extent * 10000.0) / 10000.0));
    };
    const float width = bounds ? size(bounds->width()) : m_svgCanvasWidth;
    const float height = bounds ? size(bounds->height()) : m_svgCanvasHeight;
    SetProperty(m_selectedElementWidth, width, &CraftingMachineCanvasPageViewModel::SelectedElementWidthChanged);
    SetProperty(m_selectedElementHeight, height, &CraftingMachineCanvasPageViewModel::SelectedElementHeightChanged);
    m_toolbars->BumpEnabledButtons();
}

void CraftingMachineCanvasPageViewModel::UpdateCraftingDocumentSizeDebounced() {
    if (m_pauseAddUndoRedo > 0)
        return;
    const int counter = ++m_changeCraftingDocumentSizeCounter;
    const float width = m_svgCanvasWidth;
    const float height = m_svgCanvasHeight;
    QTimer::singleShot(CanvasSizeDebounceMs, this, [this, counter, width, height] {
        if (counter != m_changeCraftingDocumentSizeCounter)
            return;
        // Only a sheet that changed is fitted again: the sizes set while the
        // document opens would otherwise undo a zoom begun in the meantime.
        if (!UpdateCraftingDocumentSize(width, height))
            return;
        m_files->StoreLocalKYXFileDebounced(true);
        if (ICanvasPage* page = CanvasPage())
            page->ZoomToCanvas();
    });
}

bool CraftingMachineCanvasPageViewModel::UpdateCraftingDocumentSize(float width, float height) {
    if (!m_document)
        return false;
    // Tenths of a millimetre, ties to even, as the size fields show them.
    const auto tenth = [](double value) { return std::nearbyint(value * 10.0) / 10.0; };
    const double oldWidth = tenth(m_document->WidthInMm());
    const double oldHeight = tenth(m_document->HeightInMm());
    const double newWidth = tenth(width);
    const double newHeight = tenth(height);
    const auto allowed = [](double value) { return value >= 1.0 && value <= 4000.0; };
    if (!allowed(newWidth) || !allowed(newHeight)) {
        // A refused size goes back to the document's, so the fields never
        // show a sheet the document does not have.
        ++m_pauseAddUndoRedo;
        SetSvgCanvasWidth(m_document->WidthInMm());
        SetSvgCanvasHeight(m_document->HeightInMm());
        --m_pauseAddUndoRedo;
        return false;
    }
    if (newWidth == oldWidth && newHeight == oldHeight)
        return false;
    m_document->MakeAddPreUndoFunction()();
    m_document->ChangeDocumentSize(static_cast<float>(newWidth), static_cast<float>(newHeight));
    return true;
}

void CraftingMachineCanvasPageViewModel::SetDrawMatrix(const gfx::Matrix& matrix) {
    if (m_drawMatrix == matrix)
        return;
    m_drawMatrix = matrix;
    emit DrawMatrixChanged();
    RaisePropertyChanged("DrawMatrix");
}

gfx::Point CraftingMachineCanvasPageViewModel::CanvasViewDrawCoordToDocument(gfx::Point viewPoint) const {
    // Integer halves, truncated, as the paint pass centres the sheet.
    const int hw = (m_drawBounds.width()) / 2;
    const int hh = (m_drawBounds.height()) / 2;
    const gfx::Matrix inverse = m_drawMatrix.invert().value_or(gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0));
    const gfx::Matrix m = gfx::Matrix::then(
        inverse, gfx::Matrix::translate(m_svgCanvasWidth * 0.5f - static_cast<float>(hw),
                                        m_svgCanvasHeight * 0.5f - static_cast<float>(hh)));
    return m.mapPoint(viewPoint);
}

void CraftingMachineCanvasPageViewModel::SetCraftingTouchMode(editor::CraftingTouchMode mode) {
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    emit CraftingTouchModeChanged();
    RaisePropertyChanged("CraftingTouchMode");
    m_toolbars->BumpActiveButtonsForTouchMode();
}

void CraftingMachineCanvasPageViewModel::SetIsGridElementOutside(bool value) {
    SetProperty(m_isGridElementOutside, value, &CraftingMachineCanvasPageViewModel::IsGridElementOutsideChanged);
}

void CraftingMachineCanvasPageViewModel::SetIsMultipleSelection(bool value) {
    SetProperty(m_isMultipleSelection, value, &CraftingMachineCanvasPageViewModel::IsMultipleSelectionChanged);
}

void CraftingMachineCanvasPageViewModel::SetCanvasPage(QObject* page) { m_canvasPage = page; }

ICanvasPage* CraftingMachineCanvasPageViewModel::CanvasPage() const {
    return m_canvasPage ? dynamic_cast<ICanvasPage*>(m_canvasPage.data()) : nullptr;
}

QString CraftingMachineCanvasPageViewModel::ProjectName() const {
    const QString untitled = Text("common_filename_untitled");
    return m_services.preferences ? m_services.preferences->Get(QStringLiteral("ProjectName"), untitled) : untitled;
}

void CraftingMachineCanvasPageViewModel::SetProjectName(const QString& name) {
    if (m_services.preferences)
        m_services.preferences->Set(QStringLiteral("ProjectName"), name);
    RaisePropertyChanged("ProjectName");
    if (m_services.windowTitle)
        m_services.windowTitle->SetTitle(name);
}

QString CraftingMachineCanvasPageViewModel::Text(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return m_services.i18n ? m_services.i18n->GetString(name) : name;
}

} // namespace editor
