// Step and repeat: the panel's settings (preferences and the document's
// multiply properties), its three mode tabs, apply and cancel, and the
// call-back that brings the panel in line after undo and redo. Every mode
// change, apply, cancel and changed setting is one undo entry.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "core/IPreferences.h"
#include "document/ICraftingDocument.h"

#include <QPointer>

namespace editor {

namespace {

struct ModeTab {
    QLatin1String classId;
    char16_t glyph;
    const char* helpId;
    MultiplySelectionEnum mode;
    const char* title;
    const char* headerHelpId;
};

constexpr ModeTab ModeTabs[] = {
    {QLatin1String("MultiplyHorizontal"), u'\uE9A1',
     "helpid_crafting_machine_multiply_panel_multiply_horizonatal_tab_icon", MultiplySelectionEnum::Horizontal,
     "emb_multiply_panel_label_multiply_horizontal", "helpid_crafting_machine_multiply_panel_header_multiply_horizontal"},
    {QLatin1String("MultiplyVertical"), u'\uE99F', "helpid_crafting_machine_multiply_panel_multiply_vertical_tab_icon",
     MultiplySelectionEnum::Vertical, "emb_multiply_panel_label_multiply_vertical",
     "helpid_crafting_machine_multiply_panel_header_multiply_vertical"},
    {QLatin1String("MultiplyTiles"), u'\uE9A3', "helpid_crafting_machine_multiply_panel_multiply_tiles_tab_icon",
     MultiplySelectionEnum::Tiles, "emb_multiply_panel_label_multiply_tiles",
     "helpid_crafting_machine_multiply_panel_header_multiply_tiles"},
};

MultiplySelectionEnum ModeOf(const ToolbarItems* tab) {
    for (const ModeTab& row : ModeTabs)
        if (tab && tab->ItemClassID() == row.classId)
            return row.mode;
    return MultiplySelectionEnum::None;
}

const ModeTab* RowOf(MultiplySelectionEnum mode) {
    for (const ModeTab& row : ModeTabs)
        if (row.mode == mode)
            return &row;
    return nullptr;
}

document::MultiplyActionEnum ActionOf(MultiplySelectionEnum mode) {
    return static_cast<document::MultiplyActionEnum>(static_cast<int>(mode));
}

const QString HorizontalRepeatsKey = QStringLiteral("HorizontalRepeats");
const QString VerticalRepeatsKey = QStringLiteral("VerticalRepeats");
const QString HorizontalSizeKey = QStringLiteral("HorizontalSize");
const QString VerticalSizeKey = QStringLiteral("VerticalSize");
const QString HorizontalMirrorOnKey = QStringLiteral("HorizontalMirrorOn");
const QString VerticalMirrorOnKey = QStringLiteral("VerticalMirrorOn");
const QString GroupOnKey = QStringLiteral("GroupOn");

} // namespace

void CraftingMachineCanvasPageViewModel::MakeMultiplyPanelItemSource() {
    m_multiplyPanelItemSource = std::make_unique<ObjectListModel>(ToolbarItems::staticMetaObject);
    for (const ModeTab& row : ModeTabs) {
        auto tab = std::make_shared<ToolbarItems>();
        tab->SetItemClassID(row.classId);
        tab->SetItemIcon(QString(QChar(row.glyph)));
        tab->SetHelpId(QString::fromLatin1(row.helpId));
        m_multiplyPanelItemSource->append(std::move(tab));
    }
}

ToolbarItems* CraftingMachineCanvasPageViewModel::MultiplyTab(QLatin1String classId) const {
    for (const std::shared_ptr<QObject>& object : m_multiplyPanelItemSource->items()) {
        auto* tab = static_cast<ToolbarItems*>(object.get());
        if (tab->ItemClassID() == classId)
            return tab;
    }
    return nullptr;
}

// The settings read the preferences every time: they outlive the page.
int CraftingMachineCanvasPageViewModel::HorizontalRepeats() const {
    return m_services.preferences ? m_services.preferences->Get(HorizontalRepeatsKey, DefaultHorizontalRepeats)
                                  : DefaultHorizontalRepeats;
}

int CraftingMachineCanvasPageViewModel::VerticalRepeats() const {
    return m_services.preferences ? m_services.preferences->Get(VerticalRepeatsKey, DefaultVerticalRepeats)
                                  : DefaultVerticalRepeats;
}

float CraftingMachineCanvasPageViewModel::HorizontalSize() const {
    return m_services.preferences
               ? static_cast<float>(m_services.preferences->Get(HorizontalSizeKey, double{DefaultHorizontalSize}))
               : DefaultHorizontalSize;
}

float CraftingMachineCanvasPageViewModel::VerticalSize() const {
    return m_services.preferences
               ? static_cast<float>(m_services.preferences->Get(VerticalSizeKey, double{DefaultVerticalSize}))
               : DefaultVerticalSize;
}

bool CraftingMachineCanvasPageViewModel::HorizontalMirrorOn() const {
    return m_services.preferences && m_services.preferences->Get(HorizontalMirrorOnKey, false);
}

bool CraftingMachineCanvasPageViewModel::VerticalMirrorOn() const {
    return m_services.preferences && m_services.preferences->Get(VerticalMirrorOnKey, false);
}

bool CraftingMachineCanvasPageViewModel::GroupOn() const {
    return m_services.preferences && m_services.preferences->Get(GroupOnKey, false);
}

void CraftingMachineCanvasPageViewModel::ChangeMultiplySetting(const char* name, bool changed,
                                                               const std::function<void(document::MultiplyProperties&)>& write,
                                                               const std::function<void(core::IPreferences&)>& store) {
    if (m_undoEnabled && m_document) {
        if (changed) {
            const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
            m_document->CloneElementsBeforeMutation();
            addUndo();
        }
        document::MultiplyProperties properties = m_document->MultiplyProperties();
        write(properties);
        m_document->SetMultiplyProperties(properties);
    }
    if (m_services.preferences)
        store(*m_services.preferences);
    RaisePropertyChanged(name);
}

void CraftingMachineCanvasPageViewModel::SetHorizontalRepeats(int value) {
    const int stored = HorizontalRepeats();
    ChangeMultiplySetting(
        "HorizontalRepeats", stored != value && stored > 0,
        [value](auto& p) { p.HorizontalRepeats = value; }, [value](auto& p) { p.Set(HorizontalRepeatsKey, value); });
}

void CraftingMachineCanvasPageViewModel::SetVerticalRepeats(int value) {
    const int stored = VerticalRepeats();
    ChangeMultiplySetting(
        "VerticalRepeats", stored != value && stored > 0, [value](auto& p) { p.VerticalRepeats = value; },
        [value](auto& p) { p.Set(VerticalRepeatsKey, value); });
}

void CraftingMachineCanvasPageViewModel::SetHorizontalSize(float value) {
    const float stored = HorizontalSize();
    ChangeMultiplySetting(
        "HorizontalSize", stored != value && stored > 0, [value](auto& p) { p.HorizontalSize = value; },
        [value](auto& p) { p.Set(HorizontalSizeKey, double{value}); });
}

void CraftingMachineCanvasPageViewModel::SetVerticalSize(float value) {
    const float stored = VerticalSize();
    ChangeMultiplySetting(
        "VerticalSize", stored != value && stored > 0, [value](auto& p) { p.VerticalSize = value; },
        [value](auto& p) { p.Set(VerticalSizeKey, double{value}); });
}

void CraftingMachineCanvasPageViewModel::SetHorizontalMirrorOn(bool value) {
    ChangeMultiplySetting(
        "HorizontalMirrorOn", HorizontalMirrorOn() != value, [value](auto& p) { p.HorizontalMirrorOn = value; },
        [value](auto& p) { p.Set(HorizontalMirrorOnKey, value); });
}

void CraftingMachineCanvasPageViewModel::SetVerticalMirrorOn(bool value) {
    ChangeMultiplySetting(
        "VerticalMirrorOn", VerticalMirrorOn() != value, [value](auto& p) { p.VerticalMirrorOn = value; },
        [value](auto& p) { p.Set(VerticalMirrorOnKey, value); });
}

void CraftingMachineCanvasPageViewModel::SetGroupOn(bool value) {
    ChangeMultiplySetting(
        "GroupOn", GroupOn() != value, [value](auto& p) { p.GroupOn = value; },
        [value](auto& p) { p.Set(GroupOnKey, value); });
}

void CraftingMachineCanvasPageViewModel::SetMultiplySelectionState(MultiplySelectionEnum state) {
    SetProperty(m_multiplySelectionState, state, &CraftingMachineCanvasPageViewModel::MultiplySelectionStateChanged);
    if (const ModeTab* row = RowOf(state)) {
        SetProperty(m_multiplyTitle, Text(row->title), &CraftingMachineCanvasPageViewModel::MultiplyTitleChanged);
        SetProperty(m_multiplyPanelSelectedHeaderHelpID, QString::fromLatin1(row->headerHelpId),
                    &CraftingMachineCanvasPageViewModel::MultiplyPanelSelectedHeaderHelpIDChanged);
    }
    for (const char* name : {"HorizontalViewVisible", "VerticalViewVisible", "HorizontalRepeatsTitle",
                             "VerticalRepeatsTitle", "HorizontalLinesVisible", "VerticalLinesVisible"})
        RaisePropertyChanged(name);
}

QString CraftingMachineCanvasPageViewModel::HorizontalRepeatsTitle() const {
    return Text(m_multiplySelectionState == MultiplySelectionEnum::Horizontal
                    ? "emb_multiply_panel_label_repeats"
                    : "emb_multiply_panel_label_horizontal_repeats");
}

QString CraftingMachineCanvasPageViewModel::VerticalRepeatsTitle() const {
    return Text(m_multiplySelectionState == MultiplySelectionEnum::Vertical ? "emb_multiply_panel_label_repeats"
                                                                            : "emb_multiply_panel_label_vertical_repeats");
}

void CraftingMachineCanvasPageViewModel::OnMultiplyPanelSelectedCommand(ToolbarItems* tab) {
    if (!m_document || tab == m_selectedMultiplyPanelItem)
        return;
    const MultiplySelectionEnum mode = ModeOf(tab);
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    m_document->CloneElementsBeforeMutation();
    m_document->UpdateMultiplyState(true, ActionOf(mode), document::MultiplyActionEnum::None);
    // Another tab keeps the elements marked when the mode began.
    if (m_multiplySelectionState == MultiplySelectionEnum::None)
        m_document->SetSelectedForMultiply();
    SelectMultiplyPanel(tab);
    addUndo();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::SelectMultiplyPanel(ToolbarItems* tab) {
    if (tab == m_selectedMultiplyPanelItem)
        return;
    if (ToolbarItems* previous = m_selectedMultiplyPanelItem) {
        previous->SetItemVisible(false);
        previous->SetIsActive(false);
    }
    if (!tab)
        return;
    tab->SetItemVisible(true);
    tab->SetIsActive(true);
    SetSelectedMultiplyPanelItem(tab);
    SetMultiplySelectionState(ModeOf(tab));
}

void CraftingMachineCanvasPageViewModel::SetSelectedMultiplyPanelItem(ToolbarItems* tab) {
    SetProperty(m_selectedMultiplyPanelItem, QPointer<ToolbarItems>(tab),
                &CraftingMachineCanvasPageViewModel::SelectedMultiplyPanelItemChanged);
}

void CraftingMachineCanvasPageViewModel::OnMultiplyAppliedCommand() {
    if (!m_document)
        return;
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    m_document->CloneElementsBeforeMutation();
    m_document->UpdateMultiplyState(false, document::MultiplyActionEnum::Apply, document::MultiplyActionEnum::None);
    ApplyMultiply();
    // The mode ends here: a document left "enabled" would mark whatever is
    // pasted, duplicated or inserted next for repeating.
    document::MultiplyProperties properties = m_document->MultiplyProperties();
    properties.MultiplyEnabled = false;
    m_document->SetMultiplyProperties(properties);
    m_document->ClearElementsForMultiply();
    DisableMultiplyMode();
    addUndo();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::ApplyMultiply() {
    document::MultiplyProperties properties = m_document->MultiplyProperties();
    properties.MultiplySelectionState =
        static_cast<document::MultiplySelectionEnum>(static_cast<int>(m_multiplySelectionState));
    // From the preferences, which the panel shows, not from older properties.
    properties.HorizontalRepeats = HorizontalRepeats();
    properties.VerticalRepeats = VerticalRepeats();
    properties.HorizontalSize = HorizontalSize();
    properties.VerticalSize = VerticalSize();
    properties.HorizontalMirrorOn = HorizontalMirrorOn();
    properties.VerticalMirrorOn = VerticalMirrorOn();
    properties.GroupOn = GroupOn();
    properties.MultiplyEnabled = true;
    m_document->SetMultiplyProperties(properties);
    if (m_document->ApplyMultiply())
        BumpSvgElementCounter();
}

void CraftingMachineCanvasPageViewModel::OnMultiplyCanceledCommand() {
    if (!m_document)
        return;
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    m_document->CloneElementsBeforeMutation();
    m_document->UpdateMultiplyState(false, document::MultiplyActionEnum::Cancel, document::MultiplyActionEnum::None);
    m_document->ClearElementsForMultiply();
    DisableMultiplyMode();
    addUndo();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::CancelMultiplyIfSelectedMultiplyPanelItemIsActive(
    document::ICraftingDocumentElement*) {
    if (m_selectedMultiplyPanelItem && m_selectedMultiplyPanelItem->IsActive())
        OnMultiplyCanceledCommand();
}

void CraftingMachineCanvasPageViewModel::DisableMultiplyMode() {
    if (ToolbarItems* tab = m_selectedMultiplyPanelItem) {
        tab->SetItemVisible(false);
        tab->SetIsActive(false);
    }
    SetSelectedMultiplyPanelItem(nullptr);
    SetMultiplySelectionState(MultiplySelectionEnum::None);
}

void CraftingMachineCanvasPageViewModel::CleanupMultiply() {
    // A new page starts from the defaults without an undo entry of its own.
    const bool undoEnabled = std::exchange(m_undoEnabled, false);
    const core::GroupedWrites resets(m_services.preferences.get());
    SetHorizontalRepeats(DefaultHorizontalRepeats);
    SetHorizontalSize(DefaultHorizontalSize);
    SetVerticalRepeats(DefaultVerticalRepeats);
    SetVerticalSize(DefaultVerticalSize);
    SetHorizontalMirrorOn(false);
    SetVerticalMirrorOn(false);
    SetGroupOn(false);
    m_undoEnabled = undoEnabled;
    if (m_document) {
        // The document's properties take the defaults too, still without an entry.
        document::MultiplyProperties properties = m_document->MultiplyProperties();
        properties.HorizontalRepeats = DefaultHorizontalRepeats;
        properties.HorizontalSize = DefaultHorizontalSize;
        properties.VerticalRepeats = DefaultVerticalRepeats;
        properties.VerticalSize = DefaultVerticalSize;
        properties.HorizontalMirrorOn = properties.VerticalMirrorOn = properties.GroupOn = false;
        m_document->SetMultiplyProperties(properties);
    }
}

std::function<void()> CraftingMachineCanvasPageViewModel::CreateMultiplyAction() {
    const QPointer<CraftingMachineCanvasPageViewModel> self(this);
    return [self] {
        if (self)
            self->FollowRestoredMultiplyState();
    };
}

void CraftingMachineCanvasPageViewModel::FollowRestoredMultiplyState() {
    if (!m_document)
        return;
    const document::MultiplyProperties restored = m_document->MultiplyProperties();
    m_undoEnabled = false;
    SetHorizontalRepeats(restored.HorizontalRepeats);
    SetVerticalRepeats(restored.VerticalRepeats);
    SetHorizontalSize(restored.HorizontalSize);
    SetVerticalSize(restored.VerticalSize);
    SetHorizontalMirrorOn(restored.HorizontalMirrorOn);
    SetVerticalMirrorOn(restored.VerticalMirrorOn);
    SetGroupOn(restored.GroupOn);
    m_undoEnabled = true;
    if (!restored.MultiplyEnabled) {
        DisableMultiplyMode();
        return;
    }
    switch (restored.MultiplyUndoAction) {
    case document::MultiplyActionEnum::Horizontal:
    case document::MultiplyActionEnum::Vertical:
    case document::MultiplyActionEnum::Tiles:
        SelectMultiplyPanel(MultiplyTab(RowOf(static_cast<MultiplySelectionEnum>(
                                                  static_cast<int>(restored.MultiplyUndoAction)))
                                            ->classId));
        break;
    case document::MultiplyActionEnum::Apply:
    case document::MultiplyActionEnum::Cancel: {
        document::MultiplyProperties properties = restored;
        properties.MultiplyEnabled = false;
        m_document->SetMultiplyProperties(properties);
        DisableMultiplyMode();
        break;
    }
    case document::MultiplyActionEnum::None: break;
    }
}

shell::Command* CraftingMachineCanvasPageViewModel::MultiplyPanelSelectedCommand() {
    return new shell::Command(
        [this](const QVariant& tab) { OnMultiplyPanelSelectedCommand(qobject_cast<ToolbarItems*>(tab.value<QObject*>())); },
        {}, this);
}

shell::Command* CraftingMachineCanvasPageViewModel::ApplyMultiplyCommand() {
    return MakeCommand([this] { OnMultiplyAppliedCommand(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::CancelMultiplyCommand() {
    return MakeCommand([this] { OnMultiplyCanceledCommand(); });
}

} // namespace editor
