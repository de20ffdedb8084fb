// The editor's bars and flyout: their items, what a chosen button or entry
// does, and the enabled and active states that follow the editor.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "document/ICraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "shell/viewmodels/FireAndForget.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"

namespace editor {

using ESubMenuItemID = CraftingMachineCanvasPageViewModel::ESubMenuItemID;

namespace {

// One bar button: class id, glyph, tooltip key.
struct ButtonRow {
    const char* classId;
    char16_t glyph;
    const char* tooltip;
};

// One flyout entry: text key, glyph, help topic, identity.
struct EntryRow {
    const char* text;
    char16_t glyph;
    const char* help;
    ESubMenuItemID id;
};

constexpr ButtonRow TopLeftBar[] = {
    {"UndoButton", u'\uE94F', "common_tooltip_undo"},
    {"RedoButton", u'\uE94C', "common_tooltip_redo"},
    {"SaveButton", u'\uEA5E', "common_tooltip_file_options"},
    {"SettingsButton", u'\uE94E', "common_tooltip_file_settings"},
    {"HelpButton", u'\uE94B', "common_tooltip_file_help"},
};
constexpr ButtonRow TopRightBar[] = {
    {"EditButton", u'\uE945', "common_tooltip_edit"},
    {"MultiplyButton", u'\uE946', "common_tooltip_multiply"},
    {"ViewButton", u'\uE949', "common_tooltip_view"},
    {"OutputButton", u'\uEA3E', "common_tooltip_output"},
};
constexpr ButtonRow ZoomToolbar[] = {
    {"ZoomButtonPAN", u'\uE9F3', "common_tooltip_file_pan"},
    {"ZoomToRectangle", u'\uE9F0', "common_tooltip_zoom_to_rectangle"},
    {"ZoomToCanvas", u'\uE9A7', "common_tooltip_zoom_to_canvas"},
    {"ZoomToSelection", u'\uE9A8', "common_tooltip_zoom_to_selection"},
    {"ZoomIn", u'\uE9F4', "common_tooltip_zoom_in"},
    {"ZoomOut", u'\uE9F5', "common_tooltip_zoom_out"},
};
constexpr ButtonRow SelectionToolgroup[] = {
    {"MultipleSelect", u'\uE9AB', "common_tooltip_multiple_select"},
    {"BoxSelect", u'\uE954', "common_tooltip_box_select"},
    {"SelectAll", u'\uE957', "common_tooltip_select_all"},
    {"SelectNone", u'\uE958', "common_tooltip_select_none"},
    {"Alignment", u'\uE962', "common_tooltip_align"},
};
constexpr ButtonRow ClipboardToolgroup[] = {
    {"Cut", u'\uE95B', "common_tooltip_cut"},
    {"Copy", u'\uE95C', "common_tooltip_copy"},
    {"Paste", u'\uE95D', "common_tooltip_paste"},
    {"Duplicate", u'\uE9A9', "common_tooltip_duplicate"},
    {"Delete", u'\uE95E', "common_tooltip_delete"},
};
constexpr ButtonRow FinalToolgroup[] = {
    {"GroupMenu", u'\uE95F', "common_tooltip_grouping"},
    {"InsertEmbroideryMenu", u'\uEA20', "common_tooltip_insert"},
    {"AddElementMenu", u'\uEA21', "common_tooltip_add"},
};

constexpr EntryRow GroupEntries[] = {
    {"common_label_group", u'\uE95F', "helpid_crafting_machine_canvas_toolbar_group_button", ESubMenuItemID::group},
    {"common_label_ungroup", u'\uE961', "helpid_crafting_machine_canvas_toolbar_ungroup_button",
     ESubMenuItemID::ungroup},
    {"crafting_project_multiple_selection_settings_label_attach", u'\uEA1D',
     "helpid_crafting_machine_canvas_toolbar_attach_button", ESubMenuItemID::attach},
    {"crafting_project_multiple_selection_settings_label_detach", u'\uEA29',
     "helpid_crafting_machine_canvas_toolbar_detach_button", ESubMenuItemID::detach},
    {"crafting_machine_toolbar_weld", u'\uEA1C', "helpid_crafting_machine_canvas_toolbar_weld_button",
     ESubMenuItemID::weld},
    {"crafting_machine_toolbar_make_holes", u'\uEA1E', "helpid_crafting_machine_canvas_toolbar_make_holes_button",
     ESubMenuItemID::make_holes},
    {"crafting_machine_toolbar_undo_holes", u'\uEA07',
     "helpid_crafting_machine_canvas_toolbar_break_out_holes_button", ESubMenuItemID::break_out_holes},
};
constexpr EntryRow InsertEntries[] = {
    {"common_toolbar_label_insert_from_device", u'\uE971',
     "helpid_crafting_machine_canvas_toolbar_insert_from_device_button", ESubMenuItemID::insertFromDevice},
    {"common_toolbar_label_insert_from_vault", u'\uE9B1',
     "helpid_crafting_machine_canvas_toolbar_insert_from_vault_button", ESubMenuItemID::insertFromVault},
    {"common_toolbar_label_insert_from_library", u'\uE973',
     "helpid_crafting_machine_canvas_toolbar_insert_from_library_button", ESubMenuItemID::insertFromLibrary},
};
constexpr EntryRow AddElementEntries[] = {
    {"common_label_lettering", u'\uE975', "helpid_crafting_machine_canvas_add_lettering_button",
     ESubMenuItemID::addLettering},
    {"common_label_sample_design", u'\uEA4E', "helpid_crafting_machine_canvas_toolbar_sample_design_button",
     ESubMenuItemID::insertSampleDesign},
    {"common_label_basic_shape", u'\uEA22', "helpid_crafting_machine_canvas_toolbar_insert_basic_shape_button",
     ESubMenuItemID::insertBasicShape},
    {"crafting_insert_shape_vertical_line", u'\uEA43', "helpid_crafting_machine_canvas_toolbar_insert_vertical_line",
     ESubMenuItemID::insertVerticalLine},
    {"crafting_insert_shape_horizontal_line", u'\uEA44',
     "helpid_crafting_machine_canvas_toolbar_insert_horizontal_line", ESubMenuItemID::insertHorizontalLine},
    {"crafting_project_multiple_selection_settings_label_add_border", u'\uE9FB',
     "helpid_crafting_machine_canvas_toolbar_add_border_button", ESubMenuItemID::add_border},
};
constexpr EntryRow AlignEntries[] = {
    {"common_label_align_left", u'\uE963', "helpid_crafting_machine_canvas_align_horizontal_left",
     ESubMenuItemID::align_left},
    {"common_label_align_center", u'\uE964', "helpid_crafting_machine_canvas_align_horizontal_center",
     ESubMenuItemID::align_center},
    {"common_label_align_right", u'\uE965', "helpid_crafting_machine_canvas_align_horizontal_right",
     ESubMenuItemID::align_right},
    {"common_label_align_horizontally", u'\uE966', "helpid_crafting_machine_canvas_align_horizontal_distribute",
     ESubMenuItemID::distribute_horizontally},
    {"common_label_align_top", u'\uE967', "helpid_crafting_machine_canvas_align_vertical_top",
     ESubMenuItemID::align_top},
    {"common_label_align_middle", u'\uE968', "helpid_crafting_machine_canvas_align_vertical_middle",
     ESubMenuItemID::align_middle},
    {"common_label_align_bottom", u'\uE969', "helpid_crafting_machine_canvas_align_vertical_bottom",
     ESubMenuItemID::align_bottom},
    {"common_label_align_vertically", u'\uE96A', "helpid_crafting_machine_canvas_align_vertical_distribute",
     ESubMenuItemID::distribute_vertically},
};
constexpr EntryRow SaveEntries[] = {
    {"save", u'\uEA51', "helpid_crafting_document_canvas_submenu_save", ESubMenuItemID::file_save},
    {"save_design_save_as_label", u'\uEA52', "helpid_crafting_document_canvas_submenu_saveAs",
     ESubMenuItemID::file_save_as},
};

// Help topics of the buttons that show one in help mode instead of acting.
struct HelpRow {
    const char* classId;
    const char* topic;
};
constexpr HelpRow ToolbarHelp[] = {
    {"SelectNone", "helpid_crafting_machine_canvas_toolbar_select_none_button"},
    {"SelectAll", "helpid_crafting_machine_canvas_toolbar_select_all_button"},
    {"BoxSelect", "helpid_crafting_machine_canvas_toolbar_select_box_select"},
    {"MultipleSelect", "helpid_crafting_machine_canvas_selction_toggle_button"},
    {"Cut", "helpid_crafting_machine_canvas_toolbar_cut_button"},
    {"Copy", "helpid_crafting_machine_canvas_toolbar_copy_button"},
    {"Paste", "helpid_crafting_machine_canvas_toolbar_paste_button"},
    {"Duplicate", "helpid_crafting_machine_canvas_toolbar_duplicate_button"},
    {"Delete", "helpid_crafting_machine_canvas_toolbar_delete_button"},
};
constexpr HelpRow ZoomHelp[] = {
    {"ZoomIn", "helpid_crafting_machine_canvas_left_bottom_toolbar_zoom_in"},
    {"ZoomOut", "helpid_crafting_machine_canvas_left_bottom_toolbar_zoom_out"},
    {"ZoomToCanvas", "helpid_crafting_machine_canvas_left_bottom_toolbar_zoom_to_canvas"},
    {"ZoomToSelection", "helpid_crafting_machine_canvas_left_bottom_toolbar_zoom_to_selection"},
    {"ZoomButtonPAN", "helpid_crafting_machine_canvas_left_bottom_toolbar_zoom_button_pan"},
    {"ZoomToRectangle", "helpid_crafting_machine_canvas_left_bottom_toolbar_zoom_to_rectangle"},
};
constexpr HelpRow TopRightHelp[] = {
    {"EditButton", "helpid_crafting_machine_canvas_edit_tab"},
    {"MultiplyButton", "helpid_crafting_machine_canvas_multiply_tab"},
    {"ViewButton", "helpid_crafting_machine_canvas_view_tab"},
    {"OutputButton", "helpid_crafting_machine_canvas_output_tab"},
};

template <std::size_t N>
const char* TopicOf(const HelpRow (&rows)[N], const QString& classId) {
    for (const HelpRow& row : rows) {
        if (classId == QLatin1String(row.classId))
            return row.topic;
    }
    return nullptr;
}

// The three buttons that stand for touch modes.
struct ModeButton {
    QLatin1String classId;
    CraftingTouchMode mode;
};
constexpr ModeButton ModeButtons[] = {
    {QLatin1String("ZoomButtonPAN"), CraftingTouchMode::pan},
    {QLatin1String("ZoomToRectangle"), CraftingTouchMode::zoomToRectangle},
    {QLatin1String("BoxSelect"), CraftingTouchMode::boxSelect},
};

} // namespace

namespace {

template <std::size_t N>
std::unique_ptr<ObjectListModel> MakeBar(const ButtonRow (&rows)[N], const std::function<QString(const char*)>& text,
                                         const std::function<void(ToolbarItems&)>& setup = {}) {
    auto list = std::make_unique<ObjectListModel>(ToolbarItems::staticMetaObject);
    for (const ButtonRow& row : rows) {
        auto item = std::make_shared<ToolbarItems>();
        item->SetItemClassID(QLatin1String(row.classId));
        item->SetItemIcon(QString(QChar(row.glyph)));
        item->SetTooltipText(text(row.tooltip));
        if (setup)
            setup(*item);
        list->append(std::move(item));
    }
    return list;
}

} // namespace

void CraftingMachineCanvasPageViewModel::MakeItemSources() {
    m_topLeftBar = MakeTopLeftBarItemSourceUWP();
    m_selectionToolgroup = SelectionToolbarItemSource();
    m_clipboardToolgroup = ClipboardToolbarItemSource();
    m_finalToolgroup = FinalToolbarItemSource();
    m_zoomToolbar = MakeZoomToolbarItemSource();
    m_topRightBar = MakeTopRightBarItemSource();
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeTopLeftBarItemSourceUWP() const {
    return MakeBar(TopLeftBar, [this](const char* key) { return Text(key); });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeTopRightBarItemSource() const {
    return MakeBar(TopRightBar, [this](const char* key) { return Text(key); });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeZoomToolbarItemSource() const {
    return MakeBar(ZoomToolbar, [this](const char* key) { return Text(key); }, [](ToolbarItems& item) {
        // A new editor offers Zoom to Selection once a selection change allows it.
        if (item.ItemClassID() == Zoom_To_Selection)
            item.SetIsEnabled(false);
    });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::SelectionToolbarItemSource() const {
    return MakeBar(SelectionToolgroup, [this](const char* key) { return Text(key); }, [](ToolbarItems& item) {
        item.SetHasSubMenu(item.ItemClassID() == MenuBtn_Align);
    });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::ClipboardToolbarItemSource() const {
    return MakeBar(ClipboardToolgroup, [this](const char* key) { return Text(key); });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::FinalToolbarItemSource() const {
    return MakeBar(FinalToolgroup, [this](const char* key) { return Text(key); },
                   [](ToolbarItems& item) { item.SetHasSubMenu(true); });
}

std::shared_ptr<SubMenuItem> CraftingMachineCanvasPageViewModel::DefaultItem(const char* key, char16_t iconGlyph,
                                                                             const char* helpId,
                                                                             ESubMenuItemID itemId) const {
    auto entry = std::make_shared<SubMenuItem>();
    entry->SetItemEnabled(true);
    entry->SetItemIcon(QString(QChar(iconGlyph)));
    entry->SetItemClassID(QVariant::fromValue(static_cast<int>(itemId)));
    entry->SetItemColor(shell::AppColors::GetColor(QStringLiteral("PrimaryTextColor")));
    entry->SetItemText(Text(key));
    entry->SetHelpID(QLatin1String(helpId));
    return entry;
}

namespace {

template <std::size_t N>
std::unique_ptr<ObjectListModel> MakeFlyout(const CraftingMachineCanvasPageViewModel& vm, const EntryRow (&rows)[N],
                                            const std::function<bool(ESubMenuItemID)>& enabled) {
    auto list = std::make_unique<ObjectListModel>(SubMenuItem::staticMetaObject);
    for (const EntryRow& row : rows)
        list->append(SubMenuItemExtensions::IsEnabled(vm.DefaultItem(row.text, row.glyph, row.help, row.id),
                                                      enabled(row.id)));
    return list;
}

} // namespace

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeGroupSubMenu() const {
    const document::ICraftingDocument& doc = *m_document;
    return MakeFlyout(*this, GroupEntries, [&doc](ESubMenuItemID id) {
        switch (id) {
        case ESubMenuItemID::group:
        case ESubMenuItemID::attach: return doc.CanGroup();
        case ESubMenuItemID::ungroup: return doc.CanUngroup();
        case ESubMenuItemID::detach: return doc.CanDetach();
        case ESubMenuItemID::weld: return doc.CanWeldSelectedPaths();
        case ESubMenuItemID::make_holes: return doc.CanCombine();
        default: return doc.CanUncombine();
        }
    });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeInsertSubMenu() const {
    return MakeFlyout(*this, InsertEntries, [](ESubMenuItemID) { return true; });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeAddElementSubMenu() const {
    const bool selected = m_document->SelectedObjects().begin() != m_document->SelectedObjects().end();
    return MakeFlyout(*this, AddElementEntries,
                      [selected](ESubMenuItemID id) { return id != ESubMenuItemID::add_border || selected; });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeAlignSubMenu() const {
    const bool canAlign = CanAlign();
    return MakeFlyout(*this, AlignEntries, [canAlign](ESubMenuItemID) { return canAlign; });
}

std::unique_ptr<ObjectListModel> CraftingMachineCanvasPageViewModel::MakeSaveSubMenu() const {
    const bool elements = hasElements();
    return MakeFlyout(*this, SaveEntries, [elements](ESubMenuItemID) { return elements; });
}

ToolbarItems* CraftingMachineCanvasPageViewModel::FindItem(const ObjectListModel* list, QLatin1String classId) {
    if (!list)
        return nullptr;
    for (const auto& object : list->items()) {
        auto* item = static_cast<ToolbarItems*>(object.get());
        if (item->ItemClassID() == classId)
            return item;
    }
    return nullptr;
}

void CraftingMachineCanvasPageViewModel::SetSubMenuItemSource(std::unique_ptr<ObjectListModel> entries) {
    if (!entries && !m_subMenu)
        return;
    // The old entries outlive this call: a flyout command may still hold one.
    if (m_subMenu)
        m_subMenu.release()->deleteLater();
    m_subMenu = std::move(entries);
    RaisePropertyChanged("SubMenuItemSource");
}

void CraftingMachineCanvasPageViewModel::SetSelectedToolbarItem(ToolbarItems* item) {
    if (m_selectedToolbarItem == item)
        return;
    m_selectedToolbarItem = item;
    RaisePropertyChanged("SelectedToolbarItem");
}

namespace {
// Step 3 of every bar command: the kept item opens its flyout, or closes it
// when it is the open one.
ToolbarItems* Toggled(ToolbarItems* selected, ToolbarItems* kept) { return selected == kept ? nullptr : kept; }
} // namespace

void CraftingMachineCanvasPageViewModel::OnToolbarFlyoutButton(ToolbarItems* item,
                                                               std::unique_ptr<ObjectListModel> entries) {
    item->SetIsActive(true);
    SetSubMenuItemSource(std::move(entries));
}

void CraftingMachineCanvasPageViewModel::OnToolbarSelectedItemCommand(ToolbarItems* item) {
    const QString id = item ? item->ItemClassID() : QString();
    ToolbarItems* kept = nullptr;
    const char* topic = TopicOf(ToolbarHelp, id);
    if (topic && m_isHelpModeActivated) {
        OnHelpSelectCommand(QLatin1String(topic));
        kept = item;
    } else if (id == MenuBtn_SelectNone) {
        OnSelectNone();
    } else if (id == MenuBtn_SelectAll) {
        OnSelectAll();
    } else if (id == MenuBtn_BoxSelect) {
        item->SetIsActive(SetBoxSelectMode());
    } else if (id == MenuBtn_MultipleSelect) {
        SetIsMultipleSelection(!m_isMultipleSelection);
        item->SetIsActive(m_isMultipleSelection);
    } else if (id == MenuBtn_Cut) {
        OnCutSelected();
    } else if (id == MenuBtn_Copy) {
        OnCopySelected();
    } else if (id == MenuBtn_Paste) {
        OnPasteSelected();
    } else if (id == MenuBtn_Duplicate) {
        OnDuplicateSelected();
    } else if (id == MenuBtn_Delete) {
        OnDeleteSelected();
    } else if (id == MenuBtn_Group) {
        OnToolbarFlyoutButton(item, MakeGroupSubMenu());
        kept = item;
    } else if (id == MenuBtn_InsertEmbroidery) {
        OnToolbarFlyoutButton(item, MakeInsertSubMenu());
        kept = item;
    } else if (id == MenuBtn_AddElement) {
        OnToolbarFlyoutButton(item, MakeAddElementSubMenu());
        kept = item;
    } else if (id == MenuBtn_Align) {
        OnToolbarFlyoutButton(item, MakeAlignSubMenu());
        kept = item;
    } else {
        SetSubMenuItemSource(nullptr);
        kept = item;
    }
    SetSelectedToolbarItem(Toggled(m_selectedToolbarItem, kept));
}

shell::ClickHandler& CraftingMachineCanvasPageViewModel::TopLeftBarClickHandler() {
    static shell::ClickHandler guard;
    return guard;
}

void CraftingMachineCanvasPageViewModel::OnTopLeftBarSelectedCommand(ToolbarItems* item) {
    if (TopLeftBarClickHandler().IsDoubleClick() || !item)
        return;
    const QString id = item->ItemClassID();
    ToolbarItems* kept = nullptr;
    const auto helpOr = [&](const char* topic, const std::function<void()>& action) {
        if (m_isHelpModeActivated) {
            OnHelpSelectCommand(QLatin1String(topic));
            kept = item;
        } else {
            action();
        }
    };
    if (id == QLatin1String("SaveButton")) {
        OnToolbarFlyoutButton(item, MakeSaveSubMenu());
        kept = item;
    } else if (id == TopLeftBarCID_UndoButton) {
        helpOr("helpid_crafting_machine_canvas_undo_button", [this] { OnUndo(); });
    } else if (id == TopLeftBarCID_RedoButton) {
        helpOr("helpid_crafting_machine_canvas_redo_button", [this] { OnRedo(); });
    } else if (id == QLatin1String("SettingsButton")) {
        helpOr("helpid_crafting_machine_canvas_toolbar_settings",
               [this] { shell::FireAndForgetSafeAsync(NavigateToPageAsync(QStringLiteral("SettingsPage"))); });
    } else if (id == QLatin1String("HelpButton")) {
        ActivateHelpButton(item, !m_isHelpModeActivated);
    } else {
        SetSubMenuItemSource(nullptr);
        kept = item;
    }
    SetSelectedToolbarItem(Toggled(m_selectedToolbarItem, kept));
}

void CraftingMachineCanvasPageViewModel::OnTopRightBarSelectedCommand(ToolbarItems* item) {
    if (!item)
        return;
    if (m_isHelpModeActivated) {
        DisplayHelpModeTip(item->ItemClassID());
        return;
    }
    if (item == m_selectedTopRightItem) {
        item->SetItemVisible(false);
        item->SetIsActive(false);
        m_selectedTopRightItem = nullptr;
        IsAnyTopToolbarItemSelected = false;
    } else {
        if (m_selectedTopRightItem) {
            m_selectedTopRightItem->SetItemVisible(false);
            m_selectedTopRightItem->SetIsActive(false);
        }
        item->SetItemVisible(true);
        item->SetIsActive(true);
        m_selectedTopRightItem = item;
        IsAnyTopToolbarItemSelected = true;
    }
    RaisePropertyChanged("SelectedTopRightItem");
    // The step-and-repeat preview shows only with its panel.
    Multiply()->RaisePropertyChanged("HorizontalLinesVisible");
    Multiply()->RaisePropertyChanged("VerticalLinesVisible");
}

void CraftingMachineCanvasPageViewModel::OnZoomToolbarSelectedItemCommand(ToolbarItems* item) {
    const QString id = item ? item->ItemClassID() : QString();
    const char* topic = TopicOf(ZoomHelp, id);
    if (topic && m_isHelpModeActivated) {
        OnHelpSelectCommand(QLatin1String(topic));
    } else if (id == Zoom_In) {
        ViewPanel()->SetZoomByPercentage(110.0f);
    } else if (id == Zoom_Out) {
        ViewPanel()->SetZoomByPercentage(100.0f / 1.1f);
    } else if (id == Zoom_To_Canvas) {
        ViewPanel()->ZoomToCanvas();
    } else if (id == Zoom_To_Selection) {
        ViewPanel()->ZoomToSelection();
    } else if (id == Zoom_Button_Pan) {
        SetCraftingTouchMode(m_touchMode == CraftingTouchMode::pan ? CraftingTouchMode::default_
                                                                    : CraftingTouchMode::pan);
    } else if (id == Zoom_To_Rectangle) {
        SetCraftingTouchMode(m_touchMode == CraftingTouchMode::zoomToRectangle ? CraftingTouchMode::default_
                                                                                : CraftingTouchMode::zoomToRectangle);
    }
    if (topic)
        SetIsHelpModeActivated(false);
    if (m_selectedToolbarItem)
        SetSelectedToolbarItem(nullptr);
}

void CraftingMachineCanvasPageViewModel::SubMenuItemCommand(SubMenuItem* entry) {
    shell::FireAndForgetSafeAsync(OnSubMenuItemCommandAsync(entry));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnSubMenuItemCommandAsync(QPointer<SubMenuItem> entry) {
    if (shell::ClickHandler::Instance().IsDoubleClick())
        co_return;
    SetSelectedToolbarItem(nullptr);
    if (!entry)
        co_return;
    bool isNumber = false;
    const int value = entry->ItemClassID().toInt(&isNumber);
    if (!isNumber || value < 0 || value > static_cast<int>(ESubMenuItemID::file_rename))
        co_return;
    switch (static_cast<ESubMenuItemID>(value)) {
    case ESubMenuItemID::selectNone: OnSelectNone(); break;
    case ESubMenuItemID::selectAll: OnSelectAll(); break;
    case ESubMenuItemID::boxSelect: OnBoxSelect(); break;
    case ESubMenuItemID::duplicate: OnDuplicateSelected(); break;
    case ESubMenuItemID::delete_: OnDeleteSelected(); break;
    case ESubMenuItemID::group: OnGroupSelected(); break;
    case ESubMenuItemID::ungroup: OnUngroupSelected(); break;
    case ESubMenuItemID::insertFromDevice: co_await OnInsertFromDeviceAsync(); break;
    case ESubMenuItemID::insertFromVault: co_await OnInsertFromVaultAsync(); break;
    case ESubMenuItemID::insertFromLibrary: co_await OnInsertFromLibraryAsync(); break;
    case ESubMenuItemID::zoomToCanvas: ViewPanel()->ZoomToCanvas(); break;
    case ESubMenuItemID::zoomToSelection: ViewPanel()->ZoomToSelection(); break;
    case ESubMenuItemID::cut: OnCutSelected(); break;
    case ESubMenuItemID::copy: OnCopySelected(); break;
    case ESubMenuItemID::paste: OnPasteSelected(); break;
    case ESubMenuItemID::addLettering: OnAddLettering(); break;
    case ESubMenuItemID::insertVerticalLine: OnInsertLine(false); break;
    case ESubMenuItemID::insertHorizontalLine: OnInsertLine(true); break;
    case ESubMenuItemID::attach: OnAttachSelected(); break;
    case ESubMenuItemID::detach: OnDetachSelected(); break;
    case ESubMenuItemID::weld: OnWeldSelectedPaths(); break;
    case ESubMenuItemID::make_holes: OnCombineSelected(); break;
    case ESubMenuItemID::break_out_holes: OnUncombineSelected(); break;
    case ESubMenuItemID::add_border: co_await OnAddBorders(); break;
    case ESubMenuItemID::insertBasicShape: co_await OnInsertShape(); break;
    case ESubMenuItemID::insertSampleDesign: co_await OnInsertSampleDesign(); break;
    case ESubMenuItemID::align_left: OnAlignSelected(AlignSelectedEnum::HorizontalLeft); break;
    case ESubMenuItemID::align_right: OnAlignSelected(AlignSelectedEnum::HorizontalRight); break;
    case ESubMenuItemID::align_center: OnAlignSelected(AlignSelectedEnum::HorizontalCenter); break;
    case ESubMenuItemID::align_top: OnAlignSelected(AlignSelectedEnum::VerticalTop); break;
    case ESubMenuItemID::align_bottom: OnAlignSelected(AlignSelectedEnum::VerticalBottom); break;
    case ESubMenuItemID::align_middle: OnAlignSelected(AlignSelectedEnum::VerticalCenter); break;
    case ESubMenuItemID::distribute_horizontally: OnAlignSelected(AlignSelectedEnum::HorizontalDistribute); break;
    case ESubMenuItemID::distribute_vertically: OnAlignSelected(AlignSelectedEnum::VerticalDistribute); break;
    case ESubMenuItemID::file_save: co_await ExecuteIfNotBusy([this] { return OnFileSave(); }); break;
    case ESubMenuItemID::file_save_as: co_await ExecuteIfNotBusy([this] { return OnFileSaveAs(); }); break;
    case ESubMenuItemID::file_rename: co_await ExecuteIfNotBusy([this] { return OnFileRename(); }); break;
    }
}

void CraftingMachineCanvasPageViewModel::BumpEnabledButtons() {
    const bool elements = hasElements();
    const bool canPaste = CanPaste();
    const bool help = m_isHelpModeActivated;
    if (ToolbarItems* zoomToSelection = FindItem(m_zoomToolbar.get(), Zoom_To_Selection))
        zoomToSelection->SetIsEnabled(help || elements);
    if (!m_clipboardToolgroup)
        return;
    for (QLatin1String id : {MenuBtn_Cut, MenuBtn_Copy, MenuBtn_Duplicate, MenuBtn_Delete}) {
        if (ToolbarItems* item = FindItem(m_clipboardToolgroup.get(), id))
            item->SetIsEnabled(help || m_hasSelection);
    }
    if (ToolbarItems* paste = FindItem(m_clipboardToolgroup.get(), MenuBtn_Paste))
        paste->SetIsEnabled(help || canPaste);
}

void CraftingMachineCanvasPageViewModel::BumpActiveButtonsForTouchMode() {
    for (const ObjectListModel* list : {m_zoomToolbar.get(), m_selectionToolgroup.get()}) {
        for (const ModeButton& button : ModeButtons) {
            if (ToolbarItems* item = FindItem(list, button.classId))
                item->SetIsActive(button.mode == m_touchMode);
        }
    }
}

void CraftingMachineCanvasPageViewModel::SetIsHelpModeActivated(bool value) {
    SetProperty(m_isHelpModeActivated, value, &CraftingMachineCanvasPageViewModel::IsHelpModeActivatedChanged);
}

shell::Command* CraftingMachineCanvasPageViewModel::HelpCommandObject() {
    if (!m_helpCommandObject) {
        m_helpCommandObject = new shell::Command([this](const QVariant& topic) { HelpCommand(topic); },
                                                 [this](const QVariant&) { return m_isHelpModeActivated; }, this);
        connect(this, &CraftingMachineCanvasPageViewModel::IsHelpModeActivatedChanged, m_helpCommandObject,
                &shell::Command::RaiseCanExecuteChanged);
    }
    return m_helpCommandObject;
}

void CraftingMachineCanvasPageViewModel::ActivateHelpButton(ToolbarItems* item, bool on) {
    if (!item)
        return;
    item->SetIsActive(on);
    SetIsHelpModeActivated(on);
    if (m_document)
        BumpUndoRedoManagerAvailability();
    BumpEnabledButtons();
}

void CraftingMachineCanvasPageViewModel::DisplayHelpModeTip(const QString& itemClassId) {
    if (const char* topic = TopicOf(TopRightHelp, itemClassId))
        OnHelpSelectCommand(QLatin1String(topic));
}

void CraftingMachineCanvasPageViewModel::SetGroupAbilities(bool group, bool ungroup, bool attach, bool detach) {
    // The multiple-selection panel shows them too.
    SetProperty(m_canGroup, group, &CraftingMachineCanvasPageViewModel::CanGroupChanged);
    SetProperty(m_canUngroup, ungroup, &CraftingMachineCanvasPageViewModel::CanUngroupChanged);
    SetProperty(m_canAttach, attach, &CraftingMachineCanvasPageViewModel::CanAttachChanged);
    SetProperty(m_canDetach, detach, &CraftingMachineCanvasPageViewModel::CanDetachChanged);
}

void CraftingMachineCanvasPageViewModel::SetHolesAvailability(bool makeHoles, bool breakOutHoles) {
    m_isMakeHolesAvailable = makeHoles;
    m_isBreakOutHolesAvailable = breakOutHoles;
}

} // namespace editor
