// The right panel's choice of edit panel and the tabs of the
// multiple-selection panel, and renaming the selected group.
#include "editor/viewmodel/CraftingGroupPanel.h"

#include "editor/viewmodel/CraftingEditPanelTabItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/NameLineBreaks.h"
#include "shell/viewmodels/Command.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"

#include <QPointer>

namespace editor {
namespace {

using Tab = CraftingEditPanelTabType;
using State = MultipleSelectionStateEnum;

// The first tab of each kind of several, with the help topics of its buttons.
struct FirstTab {
    State state;
    char16_t icon;
    const char* heading;
    const char* helpId;
    bool isGroupTab, canGroup, canUngroup, canAttach, canDetach;
    // Name label, name entry, ungroup, detach, add border; null leaves a topic as it was.
    const char* nameLabelHelpId;
    const char* nameEntryHelpId;
    const char* ungroupHelpId;
    const char* detachHelpId;
    const char* addBorderHelpId;
};

constexpr FirstTab kFirstTabs[] = {
    {State::Multiple, u'\uEA23', "crafting_edit_panel_label_multiSelection", "helpid_crafting_multi_selection_tab", false,
     true, true, true, true, nullptr, nullptr, "helpid_crafting_machine_multiple_selection_panel_ungroup_button",
     "helpid_crafting_machine_multiple_selection_panel_detach_button",
     "helpid_crafting_machine_multiple_selection_panel_add_border_button"},
    {State::Group, u'\uE960', "common_label_group", "helpid_crafting_group_selection_tab", true, false, true, false, false,
     "helpid_crafting_machine_canvas_group_panel_name_of_group_title",
     "helpid_crafting_machine_canvas_group_panel_name_of_group_entry",
     "helpid_crafting_machine_canvas_group_panel_ungroup_button", nullptr,
     "helpid_crafting_machine_canvas_group_panel_add_border_button"},
    {State::Attached, u'\uEA1D', "crafting_panel_edit_attach_title", "helpid_crafting_attach_selection_tab", true, false,
     false, false, true, "helpid_crafting_machine_canvas_attach_panel_name_of_group_title",
     "helpid_crafting_machine_canvas_attach_panel_name_of_group_entry", nullptr,
     "helpid_crafting_machine_canvas_attach_panel_detach_button",
     "helpid_crafting_machine_canvas_attach_panel_add_border_button"},
};

struct ContentTab {
    Tab tab;
    char16_t icon;
    const char* heading; // null: no heading
    const char* helpId;
};

constexpr ContentTab kImageTab{Tab::image, u'\uE9F6', "crafting_edit_panel_label_imageSelection",
                               "helpid_crafting_multi_or_group_selection_tab_image"};
constexpr ContentTab kLetteringTab{Tab::lettering, u'\uE9B9', nullptr,
                                   "helpid_crafting_multi_or_group_selection_tab_text"};
constexpr ContentTab kPathTab{Tab::path, u'\uEA28', "crafting_edit_panel_label_pathSelection",
                              "helpid_crafting_multi_or_group_selection_tab_path"};
constexpr ContentTab kTransformTab{Tab::transform, u'\uE91B', "crafting_edit_panel_label_transform",
                                   "helpid_crafting_path_element_transform_tab"};

// Which kinds the selected objects hold; lettering counts as a path too.
struct SelectedKinds {
    bool image = false;
    bool lettering = false;
    bool path = false;
};

SelectedKinds KindsOf(const document::ICraftingDocument& document) {
    SelectedKinds kinds;
    for (document::ICraftingDocumentElement* element : document.SelectedObjects()) {
        kinds.image = kinds.image || document::CraftingElementTypeExtension::AsImageElement(element);
        kinds.lettering = kinds.lettering || document::CraftingElementTypeExtension::AsLetteringElement(element);
        kinds.path = kinds.path || document::CraftingElementTypeExtension::AsPathElement(element);
        if (kinds.image && kinds.lettering && kinds.path)
            break;
    }
    return kinds;
}

} // namespace

CraftingGroupPanel::CraftingGroupPanel(CraftingMachineCanvasPageViewModel& vm) : m_vm(vm) {
    // The page keeps which grouping buttons the tab offers; the panel passes their changes on.
    using Page = CraftingMachineCanvasPageViewModel;
    connect(&vm, &Page::CanGroupChanged, this, [this] { RaisePropertyChanged("CanGroup"); });
    connect(&vm, &Page::CanUngroupChanged, this, [this] { RaisePropertyChanged("CanUngroup"); });
    connect(&vm, &Page::CanAttachChanged, this, [this] { RaisePropertyChanged("CanAttach"); });
    connect(&vm, &Page::CanDetachChanged, this, [this] { RaisePropertyChanged("CanDetach"); });
}

CraftingGroupPanel::~CraftingGroupPanel() = default;

bool CraftingGroupPanel::CanGroup() const { return m_vm.CanGroup(); }
bool CraftingGroupPanel::CanUngroup() const { return m_vm.CanUngroup(); }
bool CraftingGroupPanel::CanAttach() const { return m_vm.CanAttach(); }
bool CraftingGroupPanel::CanDetach() const { return m_vm.CanDetach(); }

void CraftingGroupPanel::PopulateEditPanelTabs(CraftingSelectionEnum kind, MultipleSelectionStateEnum multipleKind) {
    m_multipleSelectionKind = kind == CraftingSelectionEnum::Multiple ? multipleKind : MultipleSelectionStateEnum::None;
    m_vm.SetCraftingSelectionState(kind);
    std::unique_ptr<ObjectListModel> tabs;
    switch (kind) {
    case CraftingSelectionEnum::Path:
        m_vm.PathPanel()->InitCraftingPathSettings();
        break;
    case CraftingSelectionEnum::Lettering:
        // Not while the lettering panel applies its own change.
        if (!m_vm.LetteringPanel()->IsInUpdateLettering())
            m_vm.LetteringPanel()->GetCraftingLetteringSettings();
        m_vm.PathPanel()->InitCraftingPathSettings();
        break;
    case CraftingSelectionEnum::Multiple:
        tabs = MakeMultipleOrGroupTabItems(multipleKind);
        break;
    case CraftingSelectionEnum::Image:
        m_vm.ImagePanel()->InitImageElementProperties();
        break;
    case CraftingSelectionEnum::None:
        break;
    }
    // The old list goes after the page has taken the new one.
    if (m_multiOrGroupTabItems)
        m_multiOrGroupTabItems.release()->deleteLater();
    m_multiOrGroupTabItems = std::move(tabs);
    emit MultiOrGroupTabItemsChanged();
    emit propertyRaised(QStringLiteral("MultiOrGroupTabItems"));
    if (!m_multiOrGroupTabItems)
        return;
    bool offered = false;
    for (const std::shared_ptr<QObject>& item : m_multiOrGroupTabItems->items())
        offered = offered || static_cast<CraftingEditPanelTabItem*>(item.get())->Tab() == m_multiOrGroupTab;
    SetMultiOrGroupTab(offered ? m_multiOrGroupTab : Tab::multiSelection);
}

std::unique_ptr<ObjectListModel> CraftingGroupPanel::MakeMultipleOrGroupTabItems(MultipleSelectionStateEnum state) {
    auto tabs = std::make_unique<ObjectListModel>(CraftingEditPanelTabItem::staticMetaObject, this);
    const auto add = [&](Tab tab, char16_t icon, const char* heading, const char* helpId) {
        auto item = std::make_shared<CraftingEditPanelTabItem>();
        item->SetItemIcon(QString(QChar(icon)));
        item->SetTab(tab);
        item->SetHeading(heading ? m_vm.Text(heading) : QString());
        item->SetMultipleOrGroupHelpId(QString::fromLatin1(helpId));
        tabs->append(item);
        return item;
    };
    for (const FirstTab& first : kFirstTabs) {
        if (first.state != state)
            continue;
        const std::shared_ptr<CraftingEditPanelTabItem> item =
            add(Tab::multiSelection, first.icon, first.heading, first.helpId);
        item->SetIsGroupTab(first.isGroupTab);
        item->CanGroup = first.canGroup;
        item->CanUngroup = first.canUngroup;
        item->CanAttach = first.canAttach;
        item->CanDetach = first.canDetach;
        const auto topic = [this](QString& field, const char* helpId, void (CraftingGroupPanel::*notify)()) {
            if (helpId)
                SetProperty(field, QString::fromLatin1(helpId), notify);
        };
        using VM = CraftingGroupPanel;
        topic(m_multipleSelectNameLabelHelpId, first.nameLabelHelpId, &VM::MultipleSelectNameLabelHelpIdChanged);
        topic(m_multipleSelectNameEntryHelpId, first.nameEntryHelpId, &VM::MultipleSelectNameEntryHelpIdChanged);
        topic(m_multipleSelectUngroupHelpId, first.ungroupHelpId, &VM::MultipleSelectUngroupHelpIdChanged);
        topic(m_multipleSelectDetachHelpId, first.detachHelpId, &VM::MultipleSelectDetachHelpIdChanged);
        topic(m_multipleSelectAddBorderHelpId, first.addBorderHelpId, &VM::MultipleSelectAddBorderHelpIdChanged);
    }
    const SelectedKinds kinds = m_vm.CraftingDocument() ? KindsOf(*m_vm.CraftingDocument()) : SelectedKinds{};
    // Each content tab loads its panel first.
    for (const auto& [present, tab] : {std::pair{kinds.image, kImageTab}, std::pair{kinds.lettering, kLetteringTab},
                                        std::pair{kinds.path, kPathTab}}) {
        if (!present)
            continue;
        if (tab.tab == Tab::image)
            m_vm.ImagePanel()->InitImageElementProperties();
        else if (tab.tab == Tab::path)
            m_vm.PathPanel()->InitCraftingPathSettings();
        else if (tab.tab == Tab::lettering && !m_vm.LetteringPanel()->IsInUpdateLettering())
            m_vm.LetteringPanel()->GetCraftingLetteringSettings();
        add(tab.tab, tab.icon, tab.heading, tab.helpId);
    }
    add(kTransformTab.tab, kTransformTab.icon, kTransformTab.heading, kTransformTab.helpId);
    return tabs;
}

void CraftingGroupPanel::SetMultiOrGroupTab(CraftingEditPanelTabType tab) {
    SetProperty(m_multiOrGroupTab, tab, &CraftingGroupPanel::MultiOrGroupTabChanged);
    MultiOrGroupBumpIconAndTab();
}

void CraftingGroupPanel::MultiOrGroupBumpIconAndTab() {
    if (!m_multiOrGroupTabItems)
        return;
    for (const std::shared_ptr<QObject>& object : m_multiOrGroupTabItems->items())
        static_cast<CraftingEditPanelTabItem*>(object.get())->SetIsChecked(false);
    for (const std::shared_ptr<QObject>& object : m_multiOrGroupTabItems->items()) {
        auto* item = static_cast<CraftingEditPanelTabItem*>(object.get());
        if (item->Tab() != m_multiOrGroupTab)
            continue;
        item->SetIsChecked(true);
        SetProperty(m_multiOrGroupEditHeading, item->Heading(),
                        &CraftingGroupPanel::MultiOrGroupEditHeadingChanged);
        SetProperty(m_isGroupSelected, item->IsGroupTab(), &CraftingGroupPanel::IsGroupSelectedChanged);
        m_vm.SetGroupAbilities(item->CanGroup, item->CanUngroup, item->CanAttach, item->CanDetach);
        SetProperty(m_multipleOrGroupHelpId, item->MultipleOrGroupHelpId(),
                        &CraftingGroupPanel::MultipleOrGroupHelpIdChanged);
    }
}

shell::Command* CraftingGroupPanel::MultiOrGroupTabPanelIsClicked() {
    return new shell::Command([this](const QVariant& item) { OnMultiOrGroupTabPanelIsClicked(item.value<QObject*>()); },
                              {}, this);
}

void CraftingGroupPanel::OnMultiOrGroupTabPanelIsClicked(QObject* item) {
    if (auto* tab = qobject_cast<CraftingEditPanelTabItem*>(item))
        SetMultiOrGroupTab(tab->Tab());
}

shell::Command* CraftingGroupPanel::GroupNameCompleted() {
    return new shell::Command([this](const QVariant&) { OnGroupNameCompleted(); }, {}, this);
}

void CraftingGroupPanel::OnGroupNameCompleted() {
    if (!GroupName())
        return;
    SetGroupName(WithoutEndLineBreaks(*GroupName()));
}

void CraftingGroupPanel::OnGroupNameChanged() {
    const std::string name = GroupNameText().toStdString();
    // No repaint and no panel reload: only the name changed.
    m_vm.EditDocument([&name](document::ICraftingDocument& document) { return document.RenameSingleTopMostGroup(name); },
                      CraftingMachineCanvasPageViewModel::EditCounters{false, false});
}

const std::optional<QString>& CraftingGroupPanel::GroupName() const { return m_vm.PanelGroupName(); }

void CraftingGroupPanel::SetGroupName(std::optional<QString> name) {
    const QString before = GroupNameText();
    m_vm.SetPanelGroupName(std::move(name));
    if (GroupNameText() != before) {
        emit GroupNameChanged();
        emit propertyRaised(QStringLiteral("GroupName"));
    }
}

void CraftingGroupPanel::SetHasGroupedElements(bool value) {
    SetProperty(m_hasGroupedElements, value, &CraftingGroupPanel::HasGroupedElementsChanged);
}

void CraftingGroupPanel::SetHasAttachedElements(bool value) {
    SetProperty(m_hasAttachedElements, value, &CraftingGroupPanel::HasAttachedElementsChanged);
}

} // namespace editor
