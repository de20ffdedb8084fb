// Step and repeat: the panel's settings (preferences and the document's
// multiply properties), its three mode tabs, apply and cancel, and the
// call-back that brings the panel in line after undo and redo. Every mode
// change, apply, cancel and changed setting is one undo entry.
#include "editor/viewmodel/CraftingMultiplyPanel.h"

#include "core/IPreferences.h"
#include "document/ICraftingDocument.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/CraftingToolbars.h"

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

CraftingMultiplyPanel::CraftingMultiplyPanel(CraftingMachineCanvasPageViewModel& page) : m_page(page) {
    MakeMultiplyPanelItemSource();
}

void CraftingMultiplyPanel::MakeMultiplyPanelItemSource() {
    m_multiplyPanelItemSource = std::make_unique<ObjectListModel>(ToolbarItems::staticMetaObject);
    for (const ModeTab& row : ModeTabs) {
        auto tab = std::make_shared<ToolbarItems>();
        tab->SetItemClassID(row.classId);
        tab->SetItemIcon(QString(QChar(row.glyph)));
        tab->SetHelpId(QString::fromLatin1(row.helpId));
        m_multiplyPanelItemSource->append(std::move(tab));
    }
}

ToolbarItems* CraftingMultiplyPanel::MultiplyTab(QLatin1String classId) const {
    for (const std::shared_ptr<QObject>& object : m_multiplyPanelItemSource->items()) {
        auto* tab = static_cast<ToolbarItems*>(object.get());
        if (tab->ItemClassID() == classId)
            return tab;
    }
    return nullptr;
}

// The settings read the preferences every time: they outlive the page.
int CraftingMultiplyPanel::HorizontalRepeats() const {
    return m_page.Preferences() ? m_page.Preferences()->Get(HorizontalRepeatsKey, DefaultHorizontalRepeats)
                                  : DefaultHorizontalRepeats;
}

int CraftingMultiplyPanel::VerticalRepeats() const {
    return m_page.Preferences() ? m_page.Preferences()->Get(VerticalRepeatsKey, DefaultVerticalRepeats)
                                  : DefaultVerticalRepeats;
}

float CraftingMultiplyPanel::HorizontalSize() const {
    return m_page.Preferences()
               ? static_cast<float>(m_page.Preferences()->Get(HorizontalSizeKey, double{DefaultHorizontalSize}))
               : DefaultHorizontalSize;
}

float CraftingMultiplyPanel::VerticalSize() const {
    return m_page.Preferences()
               ? static_cast<float>(m_page.Preferences()->Get(VerticalSizeKey, double{DefaultVerticalSize}))
               : DefaultVerticalSize;
}

bool CraftingMultiplyPanel::HorizontalMirrorOn() const {
    return m_page.Preferences() && m_page.Preferences()->Get(HorizontalMirrorOnKey, false);
}

bool CraftingMultiplyPanel::VerticalMirrorOn() const {
    return m_page.Preferences() && m_page.Preferences()->Get(VerticalMirrorOnKey, false);
}

bool CraftingMultiplyPanel::GroupOn() const {
    return m_page.Preferences() && m_page.Preferences()->Get(GroupOnKey, false);
}

void CraftingMultiplyPanel::ChangeMultiplySetting(const char* name, bool changed,
                                                  const std::function<void(document::MultiplyProperties&)>& write,
                                                  const std::function<void(core::IPreferences&)>& store) {
    if (m_undoEnabled)
        m_page.ChangeDocumentSettings(
            [&write](document::ICraftingDocument& target) {
                document::MultiplyProperties properties = target.MultiplyProperties();
                write(properties);
                target.SetMultiplyProperties(properties);
            },
            changed);
    if (core::IPreferences* preferences = m_page.Preferences())
        store(*preferences);
    RaisePropertyChanged(name);
}

void CraftingMultiplyPanel::SetHorizontalRepeats(int value) {
    const int stored = HorizontalRepeats();
    ChangeMultiplySetting(
        "HorizontalRepeats", stored != value && stored > 0,
        [value](auto& p) { p.HorizontalRepeats = value; }, [value](auto& p) { p.Set(HorizontalRepeatsKey, value); });
}

void CraftingMultiplyPanel::SetVerticalRepeats(int value) {
    const int stored = VerticalRepeats();
    ChangeMultiplySetting(
        "VerticalRepeats", stored != value && stored > 0, [value](auto& p) { p.VerticalRepeats = value; },
        [value](auto& p) { p.Set(VerticalRepeatsKey, value); });
}

void CraftingMultiplyPanel::SetHorizontalSize(float value) {
    const float stored = HorizontalSize();
    ChangeMultiplySetting(
        "HorizontalSize", stored != value && stored > 0, [value](auto& p) { p.HorizontalSize = value; },
        [value](auto& p) { p.Set(HorizontalSizeKey, double{value}); });
}

void CraftingMultiplyPanel::SetVerticalSize(float value) {
    const float stored = VerticalSize();
    ChangeMultiplySetting(
        "VerticalSize", stored != value && stored > 0, [value](auto& p) { p.VerticalSize = value; },
        [value](auto& p) { p.Set(VerticalSizeKey, double{value}); });
}

void CraftingMultiplyPanel::SetHorizontalMirrorOn(bool value) {
    ChangeMultiplySetting(
        "HorizontalMirrorOn", HorizontalMirrorOn() != value, [value](auto& p) { p.HorizontalMirrorOn = value; },
        [value](auto& p) { p.Set(HorizontalMirrorOnKey, value); });
}

void CraftingMultiplyPanel::SetVerticalMirrorOn(bool value) {
    ChangeMultiplySetting(
        "VerticalMirrorOn", VerticalMirrorOn() != value, [value](auto& p) { p.VerticalMirrorOn = value; },
        [value](auto& p) { p.Set(VerticalMirrorOnKey, value); });
}

void CraftingMultiplyPanel::SetGroupOn(bool value) {
    ChangeMultiplySetting(
        "GroupOn", GroupOn() != value, [value](auto& p) { p.GroupOn = value; },
        [value](auto& p) { p.Set(GroupOnKey, value); });
}

void CraftingMultiplyPanel::SetMultiplySelectionState(MultiplySelectionEnum state) {
    SetProperty(m_multiplySelectionState, state, &CraftingMultiplyPanel::MultiplySelectionStateChanged);
    if (const ModeTab* row = RowOf(state)) {
        SetProperty(m_multiplyTitle, m_page.TextOf(row->title), &CraftingMultiplyPanel::MultiplyTitleChanged);
        SetProperty(m_multiplyPanelSelectedHeaderHelpID, QString::fromLatin1(row->headerHelpId),
                    &CraftingMultiplyPanel::MultiplyPanelSelectedHeaderHelpIDChanged);
    }
    for (const char* name : {"HorizontalViewVisible", "VerticalViewVisible", "HorizontalRepeatsTitle",
                             "VerticalRepeatsTitle", "HorizontalLinesVisible", "VerticalLinesVisible"})
        RaisePropertyChanged(name);
}

QString CraftingMultiplyPanel::HorizontalRepeatsTitle() const {
    return m_page.TextOf(m_multiplySelectionState == MultiplySelectionEnum::Horizontal
                             ? "emb_multiply_panel_label_repeats"
                             : "emb_multiply_panel_label_horizontal_repeats");
}

QString CraftingMultiplyPanel::VerticalRepeatsTitle() const {
    return m_page.TextOf(m_multiplySelectionState == MultiplySelectionEnum::Vertical
                             ? "emb_multiply_panel_label_repeats"
                             : "emb_multiply_panel_label_vertical_repeats");
}

void CraftingMultiplyPanel::OnMultiplyPanelSelectedCommand(ToolbarItems* tab) {
    if (!m_page.CraftingDocument() || tab == m_selectedMultiplyPanelItem)
        return;
    const MultiplySelectionEnum mode = ModeOf(tab);
    m_page.EditDocument(
        [&](document::ICraftingDocument& target) {
            target.UpdateMultiplyState(true, ActionOf(mode), document::MultiplyActionEnum::None);
            // Another tab keeps the elements marked when the mode began.
            if (m_multiplySelectionState == MultiplySelectionEnum::None)
                target.SetSelectedForMultiply();
            SelectMultiplyPanel(tab);
            return true;
        },
        {false, false});
}

void CraftingMultiplyPanel::SelectMultiplyPanel(ToolbarItems* tab) {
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

void CraftingMultiplyPanel::SetSelectedMultiplyPanelItem(ToolbarItems* tab) {
    SetProperty(m_selectedMultiplyPanelItem, QPointer<ToolbarItems>(tab),
                &CraftingMultiplyPanel::SelectedMultiplyPanelItemChanged);
}

void CraftingMultiplyPanel::OnMultiplyAppliedCommand() {
    // What repeats is what is selected at this moment, never an earlier selection.
    if (FollowSelection())
        m_page.BumpSvgElementCounter();
    if (m_multiplySelectionState == MultiplySelectionEnum::None)
        return;
    m_page.EditDocument(
        [this](document::ICraftingDocument& target) {
            target.UpdateMultiplyState(false, document::MultiplyActionEnum::Apply, document::MultiplyActionEnum::None);
            ApplyMultiply(target);
            // The mode ends here: a document left "enabled" would mark whatever
            // is pasted, duplicated or inserted next for repeating.
            document::MultiplyProperties properties = target.MultiplyProperties();
            properties.MultiplyEnabled = false;
            target.SetMultiplyProperties(properties);
            target.ClearElementsForMultiply();
            DisableMultiplyMode();
            return true;
        },
        {false, false});
}

void CraftingMultiplyPanel::ApplyMultiply(document::ICraftingDocument& target) {
    document::MultiplyProperties properties = target.MultiplyProperties();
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
    target.SetMultiplyProperties(properties);
    if (target.ApplyMultiply())
        m_page.BumpSvgElementCounter();
}

void CraftingMultiplyPanel::OnMultiplyCanceledCommand() {
    m_page.EditDocument(
        [this](document::ICraftingDocument& target) {
            target.UpdateMultiplyState(false, document::MultiplyActionEnum::Cancel, document::MultiplyActionEnum::None);
            target.ClearElementsForMultiply();
            DisableMultiplyMode();
            return true;
        },
        {false, false});
}

void CraftingMultiplyPanel::CancelMultiplyIfSelectedMultiplyPanelItemIsActive(
    document::ICraftingDocumentElement*) {
    if (m_selectedMultiplyPanelItem && m_selectedMultiplyPanelItem->IsActive())
        OnMultiplyCanceledCommand();
}

bool CraftingMultiplyPanel::FollowSelection() {
    document::ICraftingDocument* current = m_page.CraftingDocument();
    if (!current || m_multiplySelectionState == MultiplySelectionEnum::None)
        return false;
    bool anySelected = false;
    bool moved = false;
    for (const document::ICraftingDocumentElement* element : current->Elements()) {
        anySelected |= element->IsSelected();
        moved |= element->IsSelected() != element->ForMultiply();
    }
    // No undo entry: the selection itself records none, and every snapshot
    // keeps the marks on the selection, so undo never brings back a preview
    // of something else than what it selects.
    if (!anySelected) {
        current->UpdateMultiplyState(false, document::MultiplyActionEnum::Cancel, document::MultiplyActionEnum::None);
        current->ClearElementsForMultiply();
        DisableMultiplyMode();
    } else if (moved) {
        current->SetSelectedForMultiply();
    } else {
        return false;
    }
    return true;
}

void CraftingMultiplyPanel::DisableMultiplyMode() {
    if (ToolbarItems* tab = m_selectedMultiplyPanelItem) {
        tab->SetItemVisible(false);
        tab->SetIsActive(false);
    }
    SetSelectedMultiplyPanelItem(nullptr);
    SetMultiplySelectionState(MultiplySelectionEnum::None);
}

void CraftingMultiplyPanel::CleanupMultiply() {
    // A new page starts from the defaults without an undo entry of its own.
    const bool undoEnabled = std::exchange(m_undoEnabled, false);
    const core::GroupedWrites resets(m_page.Preferences());
    SetHorizontalRepeats(DefaultHorizontalRepeats);
    SetHorizontalSize(DefaultHorizontalSize);
    SetVerticalRepeats(DefaultVerticalRepeats);
    SetVerticalSize(DefaultVerticalSize);
    SetHorizontalMirrorOn(false);
    SetVerticalMirrorOn(false);
    SetGroupOn(false);
    m_undoEnabled = undoEnabled;
    // The document's properties take the defaults too, still without an entry.
    m_page.ChangeDocumentSettings(
        [](document::ICraftingDocument& target) {
            document::MultiplyProperties properties = target.MultiplyProperties();
            properties.HorizontalRepeats = DefaultHorizontalRepeats;
            properties.HorizontalSize = DefaultHorizontalSize;
            properties.VerticalRepeats = DefaultVerticalRepeats;
            properties.VerticalSize = DefaultVerticalSize;
            properties.HorizontalMirrorOn = properties.VerticalMirrorOn = properties.GroupOn = false;
            target.SetMultiplyProperties(properties);
        },
        false);
}

std::function<void()> CraftingMultiplyPanel::CreateMultiplyAction() {
    const QPointer<CraftingMultiplyPanel> self(this);
    return [self] {
        if (self)
            self->FollowRestoredMultiplyState();
    };
}

void CraftingMultiplyPanel::FollowRestoredMultiplyState() {
    const document::ICraftingDocument* current = m_page.CraftingDocument();
    if (!current)
        return;
    const document::MultiplyProperties restored = current->MultiplyProperties();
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
        ShowMultiplyPanel();
        break;
    case document::MultiplyActionEnum::Apply:
    case document::MultiplyActionEnum::Cancel: {
        m_page.ChangeDocumentSettings(
            [properties = restored](document::ICraftingDocument& target) mutable {
                properties.MultiplyEnabled = false;
                target.SetMultiplyProperties(properties);
            },
            false);
        DisableMultiplyMode();
        break;
    }
    case document::MultiplyActionEnum::None: break;
    }
}

void CraftingMultiplyPanel::ShowMultiplyPanel() {
    CraftingToolbars* toolbars = m_page.Toolbars();
    if (!toolbars)
        return;
    ToolbarItems* button = CraftingToolbars::FindItem(toolbars->TopRightBarItemSource(), QLatin1String("MultiplyButton"));
    // In help mode a tab only names its topic; the panel opens with the next undo after it.
    if (button && toolbars->SelectedTopRightItem() != button && !toolbars->IsHelpModeActivated())
        toolbars->OnTopRightBarSelectedCommand(button);
}

shell::Command* CraftingMultiplyPanel::MultiplyPanelSelectedCommand() {
    return new shell::Command(
        [this](const QVariant& tab) { OnMultiplyPanelSelectedCommand(qobject_cast<ToolbarItems*>(tab.value<QObject*>())); },
        {}, this);
}

shell::Command* CraftingMultiplyPanel::ApplyMultiplyCommand() {
    return new shell::Command([this](const QVariant&) { OnMultiplyAppliedCommand(); }, {}, this);
}

shell::Command* CraftingMultiplyPanel::CancelMultiplyCommand() {
    return new shell::Command([this](const QVariant&) { OnMultiplyCanceledCommand(); }, {}, this);
}

} // namespace editor
