// The editor's bars and flyout: their items, what a chosen button or entry
// does, and the enabled and active states that follow the editor; the desktop
// menus, the context menu, the shortcut keys and help mode.
#include "editor/viewmodel/CraftingToolbars.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "document/ICraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "shell/viewmodels/FireAndForget.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"
#include "core/IPreferences.h"
#include "shell/II18n.h"
#include "editor/viewmodel/ColorText.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/menu/MenuItemHelper.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/NavigationService.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <utility>

namespace editor {

using ESubMenuItemID = CraftingToolbars::ESubMenuItemID;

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

CraftingToolbars::CraftingToolbars(CraftingMachineCanvasPageViewModel& page)
    : m_page(page),
      m_shortcutKeys(std::make_unique<CraftingVMShortcutKeysService>(page.Services().events, page.Services().keys)) {
    MakeItemSources();
}

CraftingToolbars::~CraftingToolbars() = default;

QString CraftingToolbars::Text(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return m_page.Services().i18n ? m_page.Services().i18n->GetString(name) : name;
}

shell::IMenuService* CraftingToolbars::MenuService() const { return m_page.Services().menus.get(); }

void CraftingToolbars::MakeItemSources() {
    m_topLeftBar = MakeTopLeftBarItemSourceUWP();
    m_selectionToolgroup = SelectionToolbarItemSource();
    m_clipboardToolgroup = ClipboardToolbarItemSource();
    m_finalToolgroup = FinalToolbarItemSource();
    m_zoomToolbar = MakeZoomToolbarItemSource();
    m_topRightBar = MakeTopRightBarItemSource();
}

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeTopLeftBarItemSourceUWP() const {
    return MakeBar(TopLeftBar, [this](const char* key) { return Text(key); });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeTopRightBarItemSource() const {
    return MakeBar(TopRightBar, [this](const char* key) { return Text(key); });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeZoomToolbarItemSource() const {
    return MakeBar(ZoomToolbar, [this](const char* key) { return Text(key); }, [](ToolbarItems& item) {
        // A new editor offers Zoom to Selection once a selection change allows it.
        if (item.ItemClassID() == Zoom_To_Selection)
            item.SetIsEnabled(false);
    });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::SelectionToolbarItemSource() const {
    return MakeBar(SelectionToolgroup, [this](const char* key) { return Text(key); }, [](ToolbarItems& item) {
        item.SetHasSubMenu(item.ItemClassID() == MenuBtn_Align);
    });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::ClipboardToolbarItemSource() const {
    return MakeBar(ClipboardToolgroup, [this](const char* key) { return Text(key); });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::FinalToolbarItemSource() const {
    return MakeBar(FinalToolgroup, [this](const char* key) { return Text(key); },
                   [](ToolbarItems& item) { item.SetHasSubMenu(true); });
}

std::shared_ptr<SubMenuItem> CraftingToolbars::DefaultItem(const char* key, char16_t iconGlyph, const char* helpId,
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
std::unique_ptr<ObjectListModel> MakeFlyout(const CraftingToolbars& vm, const EntryRow (&rows)[N],
                                            const std::function<bool(ESubMenuItemID)>& enabled) {
    auto list = std::make_unique<ObjectListModel>(SubMenuItem::staticMetaObject);
    for (const EntryRow& row : rows)
        list->append(SubMenuItemExtensions::IsEnabled(vm.DefaultItem(row.text, row.glyph, row.help, row.id),
                                                      enabled(row.id)));
    return list;
}

} // namespace

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeGroupSubMenu() const {
    const document::ICraftingDocument& doc = *m_page.CraftingDocument();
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

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeInsertSubMenu() const {
    return MakeFlyout(*this, InsertEntries, [](ESubMenuItemID) { return true; });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeAddElementSubMenu() const {
    const bool selected =
        m_page.CraftingDocument()->SelectedObjects().begin() != m_page.CraftingDocument()->SelectedObjects().end();
    return MakeFlyout(*this, AddElementEntries,
                      [selected](ESubMenuItemID id) { return id != ESubMenuItemID::add_border || selected; });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeAlignSubMenu() const {
    const bool canAlign = m_page.CanAlign();
    return MakeFlyout(*this, AlignEntries, [canAlign](ESubMenuItemID) { return canAlign; });
}

std::unique_ptr<ObjectListModel> CraftingToolbars::MakeSaveSubMenu() const {
    const bool elements = m_page.hasElements();
    return MakeFlyout(*this, SaveEntries, [elements](ESubMenuItemID) { return elements; });
}

ToolbarItems* CraftingToolbars::FindItem(const ObjectListModel* list, QLatin1String classId) {
    if (!list)
        return nullptr;
    for (const auto& object : list->items()) {
        auto* item = static_cast<ToolbarItems*>(object.get());
        if (item->ItemClassID() == classId)
            return item;
    }
    return nullptr;
}

void CraftingToolbars::SetSubMenuItemSource(std::unique_ptr<ObjectListModel> entries) {
    if (!entries && !m_subMenu)
        return;
    // The old entries outlive this call: a flyout command may still hold one.
    if (m_subMenu)
        m_subMenu.release()->deleteLater();
    m_subMenu = std::move(entries);
    RaisePropertyChanged("SubMenuItemSource");
}

void CraftingToolbars::SetSelectedToolbarItem(ToolbarItems* item) {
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

void CraftingToolbars::OnToolbarFlyoutButton(ToolbarItems* item, std::unique_ptr<ObjectListModel> entries) {
    item->SetIsActive(true);
    SetSubMenuItemSource(std::move(entries));
}

void CraftingToolbars::OnToolbarSelectedItemCommand(ToolbarItems* item) {
    const QString id = item ? item->ItemClassID() : QString();
    ToolbarItems* kept = nullptr;
    const char* topic = TopicOf(ToolbarHelp, id);
    if (topic && m_isHelpModeActivated) {
        m_page.OnHelpSelectCommand(QLatin1String(topic));
        kept = item;
    } else if (id == MenuBtn_SelectNone) {
        m_page.OnSelectNone();
    } else if (id == MenuBtn_SelectAll) {
        m_page.OnSelectAll();
    } else if (id == MenuBtn_BoxSelect) {
        item->SetIsActive(m_page.SetBoxSelectMode());
    } else if (id == MenuBtn_MultipleSelect) {
        m_page.SetIsMultipleSelection(!m_page.IsMultipleSelection());
        item->SetIsActive(m_page.IsMultipleSelection());
    } else if (id == MenuBtn_Cut) {
        m_page.OnCutSelected();
    } else if (id == MenuBtn_Copy) {
        m_page.OnCopySelected();
    } else if (id == MenuBtn_Paste) {
        m_page.OnPasteSelected();
    } else if (id == MenuBtn_Duplicate) {
        m_page.OnDuplicateSelected();
    } else if (id == MenuBtn_Delete) {
        m_page.OnDeleteSelected();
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

shell::ClickHandler& CraftingToolbars::TopLeftBarClickHandler() {
    static shell::ClickHandler guard;
    return guard;
}

void CraftingToolbars::OnTopLeftBarSelectedCommand(ToolbarItems* item) {
    if (TopLeftBarClickHandler().IsDoubleClick() || !item)
        return;
    const QString id = item->ItemClassID();
    ToolbarItems* kept = nullptr;
    const auto helpOr = [&](const char* topic, const std::function<void()>& action) {
        if (m_isHelpModeActivated) {
            m_page.OnHelpSelectCommand(QLatin1String(topic));
            kept = item;
        } else {
            action();
        }
    };
    if (id == QLatin1String("SaveButton")) {
        OnToolbarFlyoutButton(item, MakeSaveSubMenu());
        kept = item;
    } else if (id == TopLeftBarCID_UndoButton) {
        helpOr("helpid_crafting_machine_canvas_undo_button", [this] { m_page.OnUndo(); });
    } else if (id == TopLeftBarCID_RedoButton) {
        helpOr("helpid_crafting_machine_canvas_redo_button", [this] { m_page.OnRedo(); });
    } else if (id == QLatin1String("SettingsButton")) {
        helpOr("helpid_crafting_machine_canvas_toolbar_settings",
               [this] { shell::FireAndForgetSafeAsync(m_page.NavigateToPageAsync(QStringLiteral("SettingsPage"))); });
    } else if (id == QLatin1String("HelpButton")) {
        ActivateHelpButton(item, !m_isHelpModeActivated);
    } else {
        SetSubMenuItemSource(nullptr);
        kept = item;
    }
    SetSelectedToolbarItem(Toggled(m_selectedToolbarItem, kept));
}

void CraftingToolbars::OnTopRightBarSelectedCommand(ToolbarItems* item) {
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
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    } else {
        if (m_selectedTopRightItem) {
            m_selectedTopRightItem->SetItemVisible(false);
            m_selectedTopRightItem->SetIsActive(false);
        }
        item->SetItemVisible(true);
        item->SetIsActive(true);
        m_selectedTopRightItem = item;
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = true;
    }
    RaisePropertyChanged("SelectedTopRightItem");
    // The step-and-repeat preview shows only with its panel.
    m_page.Multiply()->RaisePropertyChanged("HorizontalLinesVisible");
    m_page.Multiply()->RaisePropertyChanged("VerticalLinesVisible");
}

void CraftingToolbars::OnZoomToolbarSelectedItemCommand(ToolbarItems* item) {
    const QString id = item ? item->ItemClassID() : QString();
    const char* topic = TopicOf(ZoomHelp, id);
    if (topic && m_isHelpModeActivated) {
        m_page.OnHelpSelectCommand(QLatin1String(topic));
    } else if (id == Zoom_In) {
        m_page.ViewPanel()->SetZoomByPercentage(110.0f);
    } else if (id == Zoom_Out) {
        m_page.ViewPanel()->SetZoomByPercentage(100.0f / 1.1f);
    } else if (id == Zoom_To_Canvas) {
        m_page.ViewPanel()->ZoomToCanvas();
    } else if (id == Zoom_To_Selection) {
        m_page.ViewPanel()->ZoomToSelection();
    } else if (id == Zoom_Button_Pan) {
        m_page.SetCraftingTouchMode(m_page.CraftingTouchMode() == CraftingTouchMode::pan ? CraftingTouchMode::default_
                                                                                         : CraftingTouchMode::pan);
    } else if (id == Zoom_To_Rectangle) {
        m_page.SetCraftingTouchMode(m_page.CraftingTouchMode() == CraftingTouchMode::zoomToRectangle
                                        ? CraftingTouchMode::default_
                                        : CraftingTouchMode::zoomToRectangle);
    }
    if (topic)
        SetIsHelpModeActivated(false);
    if (m_selectedToolbarItem)
        SetSelectedToolbarItem(nullptr);
}

void CraftingToolbars::SubMenuItemCommand(SubMenuItem* entry) {
    shell::FireAndForgetSafeAsync(OnSubMenuItemCommandAsync(entry));
}

QCoro::Task<> CraftingToolbars::OnSubMenuItemCommandAsync(QPointer<SubMenuItem> entry) {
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
    case ESubMenuItemID::selectNone: m_page.OnSelectNone(); break;
    case ESubMenuItemID::selectAll: m_page.OnSelectAll(); break;
    case ESubMenuItemID::boxSelect: m_page.OnBoxSelect(); break;
    case ESubMenuItemID::duplicate: m_page.OnDuplicateSelected(); break;
    case ESubMenuItemID::delete_: m_page.OnDeleteSelected(); break;
    case ESubMenuItemID::group: m_page.OnGroupSelected(); break;
    case ESubMenuItemID::ungroup: m_page.OnUngroupSelected(); break;
    case ESubMenuItemID::insertFromDevice: co_await m_page.OnInsertFromDeviceAsync(); break;
    case ESubMenuItemID::insertFromVault: co_await m_page.OnInsertFromVaultAsync(); break;
    case ESubMenuItemID::insertFromLibrary: co_await m_page.OnInsertFromLibraryAsync(); break;
    case ESubMenuItemID::zoomToCanvas: m_page.ViewPanel()->ZoomToCanvas(); break;
    case ESubMenuItemID::zoomToSelection: m_page.ViewPanel()->ZoomToSelection(); break;
    case ESubMenuItemID::cut: m_page.OnCutSelected(); break;
    case ESubMenuItemID::copy: m_page.OnCopySelected(); break;
    case ESubMenuItemID::paste: m_page.OnPasteSelected(); break;
    case ESubMenuItemID::addLettering: m_page.OnAddLettering(); break;
    case ESubMenuItemID::insertVerticalLine: m_page.OnInsertLine(false); break;
    case ESubMenuItemID::insertHorizontalLine: m_page.OnInsertLine(true); break;
    case ESubMenuItemID::attach: m_page.OnAttachSelected(); break;
    case ESubMenuItemID::detach: m_page.OnDetachSelected(); break;
    case ESubMenuItemID::weld: m_page.OnWeldSelectedPaths(); break;
    case ESubMenuItemID::make_holes: m_page.OnCombineSelected(); break;
    case ESubMenuItemID::break_out_holes: m_page.OnUncombineSelected(); break;
    case ESubMenuItemID::add_border: co_await m_page.OnAddBorders(); break;
    case ESubMenuItemID::insertBasicShape: co_await m_page.OnInsertShape(); break;
    case ESubMenuItemID::insertSampleDesign: co_await m_page.OnInsertSampleDesign(); break;
    case ESubMenuItemID::align_left: m_page.OnAlignSelected(AlignSelectedEnum::HorizontalLeft); break;
    case ESubMenuItemID::align_right: m_page.OnAlignSelected(AlignSelectedEnum::HorizontalRight); break;
    case ESubMenuItemID::align_center: m_page.OnAlignSelected(AlignSelectedEnum::HorizontalCenter); break;
    case ESubMenuItemID::align_top: m_page.OnAlignSelected(AlignSelectedEnum::VerticalTop); break;
    case ESubMenuItemID::align_bottom: m_page.OnAlignSelected(AlignSelectedEnum::VerticalBottom); break;
    case ESubMenuItemID::align_middle: m_page.OnAlignSelected(AlignSelectedEnum::VerticalCenter); break;
    case ESubMenuItemID::distribute_horizontally:
        m_page.OnAlignSelected(AlignSelectedEnum::HorizontalDistribute);
        break;
    case ESubMenuItemID::distribute_vertically: m_page.OnAlignSelected(AlignSelectedEnum::VerticalDistribute); break;
    case ESubMenuItemID::file_save:
        co_await m_page.Files()->ExecuteIfNotBusy([this] { return m_page.Files()->OnFileSave(); });
        break;
    case ESubMenuItemID::file_save_as:
        co_await m_page.Files()->ExecuteIfNotBusy([this] { return m_page.Files()->OnFileSaveAs(); });
        break;
    case ESubMenuItemID::file_rename:
        co_await m_page.Files()->ExecuteIfNotBusy([this] { return m_page.OnFileRename(); });
        break;
    }
}

void CraftingToolbars::BumpEnabledButtons() {
    const bool elements = m_page.hasElements();
    const bool canPaste = m_page.CanPaste();
    const bool help = m_isHelpModeActivated;
    if (ToolbarItems* zoomToSelection = FindItem(m_zoomToolbar.get(), Zoom_To_Selection))
        zoomToSelection->SetIsEnabled(help || elements);
    if (!m_clipboardToolgroup)
        return;
    for (QLatin1String id : {MenuBtn_Cut, MenuBtn_Copy, MenuBtn_Duplicate, MenuBtn_Delete}) {
        if (ToolbarItems* item = FindItem(m_clipboardToolgroup.get(), id))
            item->SetIsEnabled(help || m_page.HasSelection());
    }
    if (ToolbarItems* paste = FindItem(m_clipboardToolgroup.get(), MenuBtn_Paste))
        paste->SetIsEnabled(help || canPaste);
}

void CraftingToolbars::BumpActiveButtonsForTouchMode() {
    for (const ObjectListModel* list : {m_zoomToolbar.get(), m_selectionToolgroup.get()}) {
        for (const ModeButton& button : ModeButtons) {
            if (ToolbarItems* item = FindItem(list, button.classId))
                item->SetIsActive(button.mode == m_page.CraftingTouchMode());
        }
    }
}

void CraftingToolbars::SetIsHelpModeActivated(bool value) {
    SetProperty(m_isHelpModeActivated, value, &CraftingToolbars::IsHelpModeActivatedChanged);
}

shell::Command* CraftingToolbars::HelpCommandObject() {
    if (!m_helpCommandObject) {
        m_helpCommandObject = new shell::Command([this](const QVariant& topic) { HelpCommand(topic); },
                                                 [this](const QVariant&) { return m_isHelpModeActivated; }, this);
        connect(this, &CraftingToolbars::IsHelpModeActivatedChanged, m_helpCommandObject,
                &shell::Command::RaiseCanExecuteChanged);
    }
    return m_helpCommandObject;
}

void CraftingToolbars::ActivateHelpButton(ToolbarItems* item, bool on) {
    if (!item)
        return;
    item->SetIsActive(on);
    SetIsHelpModeActivated(on);
    if (m_page.CraftingDocument())
        m_page.BumpUndoRedoManagerAvailability();
    BumpEnabledButtons();
}

void CraftingToolbars::DisplayHelpModeTip(const QString& itemClassId) {
    if (const char* topic = TopicOf(TopRightHelp, itemClassId))
        m_page.OnHelpSelectCommand(QLatin1String(topic));
}

// ---- desktop menus, keys and the context menu ----


using M = shell::AppMenuItem;

namespace {
const QString RightClickPageType = QStringLiteral("CraftingMachineCanvasPage");
} // namespace

void CraftingToolbars::HandleMenuItemEvents(const QString&, std::int32_t keyCode, const QString& chosenItem,
                                            const QString&) {
    M action = M::None;
    if (keyCode != -1)
        action = shell::MenuItemHelper::GetUserSelectedAction(keyCode);
    else if (!chosenItem.isEmpty())
        action = shell::ParseAppMenuItem(chosenItem).value_or(M::File);
    // Only menu and shortcut members; the arrow keys come by the right-click event.
    if (static_cast<int>(action) > static_cast<int>(M::ContextMenuClosed))
        return;
    // A key pressed in the lettering's text box (Ctrl+S) acts on the letters typed within the pause.
    if (action != M::None)
        m_page.LetteringPanel()->ApplyPendingLetteringChange();
    handleMenuAndKeyboardEvents(action);
}

void CraftingToolbars::handleMenuAndKeyboardEvents(M action) {
    const auto start = [](QCoro::Task<> task) { shell::FireAndForgetSafeAsync(std::move(task)); };
    switch (action) {
    case M::Home: m_page.HomeButtonClickCommand(); break;
    case M::InsertFromDevice: start(m_page.OnInsertFromDeviceAsync()); break;
    case M::InsertFromVault: start(m_page.OnInsertFromVaultAsync()); break;
    case M::InsertFromLibrary: start(m_page.OnInsertFromLibraryAsync()); break;
    case M::Save: m_page.Files()->SaveClickCommand(); break;
    case M::SaveAs: m_page.Files()->SaveAsClickCommand(); break;
    case M::Exit: start(m_page.OnHomeButtonClickCommand(true)); break;
    case M::Undo: m_page.OnUndo(); break;
    case M::Redo: m_page.OnRedo(); break;
    case M::Cut: m_page.OnCutSelected(); break;
    case M::Copy: m_page.OnCopySelected(); break;
    case M::Paste: m_page.OnPasteSelected(); break;
    case M::Duplicate: m_page.OnDuplicateSelected(); break;
    case M::Delete: m_page.OnDeleteSelected(); break;
    case M::SelectAll: m_page.OnSelectAll(); break;
    case M::SelectNone: m_page.OnSelectNone(); break;
    case M::BoxSelect: m_page.SetBoxSelectMode(); break;
    case M::Settings: start(m_page.NavigateToPageAsync(QStringLiteral("SettingsPage"))); break;
    case M::AddLettering: m_page.OnAddLettering(); break;
    case M::AddSampleDesign: start(m_page.OnInsertSampleDesign()); break;
    case M::AddBasicShape: start(m_page.OnInsertShape()); break;
    case M::AddVerticalLine: m_page.OnInsertLine(false); break;
    case M::AddHorizontalLine: m_page.OnInsertLine(true); break;
    case M::Group: m_page.OnGroupSelected(); break;
    case M::Ungroup: m_page.OnUngroupSelected(); break;
    case M::Attach: m_page.OnAttachSelected(); break;
    case M::Detach: m_page.OnDetachSelected(); break;
    case M::Hide: m_page.OnHideSelected(); break;
    case M::ShowAll: m_page.OnShowAll(); break;
    case M::Lock: m_page.OnLockSelected(); break;
    case M::UnlockAll: m_page.OnUnlockAll(); break;
    case M::HorizontalAlignLeft: m_page.OnAlignSelected(AlignSelectedEnum::HorizontalLeft); break;
    case M::HorizontalAlignCenter: m_page.OnAlignSelected(AlignSelectedEnum::HorizontalCenter); break;
    case M::HorizontalAlignRight: m_page.OnAlignSelected(AlignSelectedEnum::HorizontalRight); break;
    case M::HorizontallyDistribute: m_page.OnAlignSelected(AlignSelectedEnum::HorizontalDistribute); break;
    case M::VerticalAlignTop: m_page.OnAlignSelected(AlignSelectedEnum::VerticalTop); break;
    case M::VerticalAlignCenter: m_page.OnAlignSelected(AlignSelectedEnum::VerticalCenter); break;
    case M::VerticalAlignBottom: m_page.OnAlignSelected(AlignSelectedEnum::VerticalBottom); break;
    case M::VerticallyDistribute: m_page.OnAlignSelected(AlignSelectedEnum::VerticalDistribute); break;
    case M::MoveToFront: m_page.OnMoveToFront(); break;
    case M::MoveForward: m_page.OnMoveForwards(); break;
    case M::MoveBackward: m_page.OnMoveBackwards(); break;
    case M::MoveToBack: m_page.OnMoveToBack(); break;
    case M::Weld: m_page.OnWeldSelectedPaths(); break;
    case M::MakeHoles: m_page.OnCombineSelected(); break;
    case M::BreakOutHoles: m_page.OnUncombineSelected(); break;
    case M::AddBorder: start(m_page.OnAddBorders()); break;
    case M::CanvasColor:
        start(PickColor(m_page.ViewPanel()->BackgroundColor(), [this](const QColor& color) { m_page.ViewPanel()->SetBackgroundColor(color); }));
        break;
    case M::GridColor:
        start(PickColor(m_page.ViewPanel()->GridColor(), [this](const QColor& color) { m_page.ViewPanel()->SetGridColor(color); }));
        break;
    case M::Size5mm: m_page.ViewPanel()->SetGridSizeInMm(5.0f); break;
    case M::Size10mm: m_page.ViewPanel()->SetGridSizeInMm(10.0f); break;
    case M::Size1_4inch: m_page.ViewPanel()->SetGridSizeInMm(6.35f); break;
    case M::Size1_2inch: m_page.ViewPanel()->SetGridSizeInMm(12.7f); break;
    case M::Size1inch: m_page.ViewPanel()->SetGridSizeInMm(25.4f); break;
    case M::DisplayRuler: m_page.ViewPanel()->SetIsRulerVisible(!m_page.ViewPanel()->IsRulerVisible()); break;
    case M::DisplayGrid: m_page.ViewPanel()->SetIsGridVisible(!m_page.ViewPanel()->IsGridVisible()); break;
    case M::ZoomIn: m_page.ViewPanel()->SetZoomByPercentage(110.0f); break;
    case M::ZoomOut: m_page.ViewPanel()->SetZoomByPercentage(100.0f / 1.1f); break;
    case M::ZoomToCanvas: m_page.ViewPanel()->ZoomToCanvas(); break;
    case M::ZoomToSelection: m_page.ViewPanel()->ZoomToSelection(); break;
    case M::ManageMachines: m_page.OnCuttingMachineButton(); break;
    case M::SetupConnection: start(m_page.Machines()->OnConnectionSetupButton()); break;
    case M::MachineInformation: start(m_page.Machines()->MachineInformationClicked()); break;
    case M::UpdateFirmware: start(m_page.Machines()->FirmwareUpdateClicked()); break;
    case M::Start: start(m_page.Machines()->OnCraftingProject()); break;
    case M::VisitLarkspurCom: start(m_page.Machines()->VisitServiceWebsite()); break;
    case M::CheckForUpdates: start(m_page.Machines()->OnCheckForUpdatesClicked()); break;
    case M::ContextMenuOpen: m_page.SetIsContextMenuDisplayed(true); break;
    case M::ContextMenuClosed: m_page.SetIsContextMenuDisplayed(false); break;
    // The arrows move the selection by a millimetre, y downward; nothing while a panel is open.
    case M::RightKey:
    case M::LeftKey:
    case M::DownKey:
    case M::UpKey:
        if (!shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected) {
            const float dx = action == M::RightKey ? 1.0f : action == M::LeftKey ? -1.0f : 0.0f;
            const float dy = action == M::DownKey ? 1.0f : action == M::UpKey ? -1.0f : 0.0f;
            m_page.OnMove(dx, dy);
        }
        break;
    // Menus and sub-menus, and members no menu here reports.
    default: break;
    }
}

void CraftingToolbars::OnRightClick(M item) {
    switch (item) {
    case M::MenuEventSubscribe:
        if (m_page.Services().pointer)
            m_page.Services().pointer->StartObservingRightClick(RightClickPageType);
        break;
    case M::RightKey:
    case M::LeftKey:
    case M::UpKey:
    case M::DownKey: handleMenuAndKeyboardEvents(item); break;
    // Context-menu picks skip the page's 200 ms filter.
    default: HandleMenuItemEvents(QString(), -1, shell::AppMenuItemName(item), QString()); break;
    }
}

CraftingToolbars::EnabledStates CraftingToolbars::FileMenuEnabledActions() {
    const bool elements = m_page.hasElements();
    return {{M::Save, elements}, {M::SaveAs, elements}};
}

CraftingToolbars::EnabledStates CraftingToolbars::EditMenuEnabledActions() {
    const document::UndoRedoManager& undo = m_page.CraftingDocument()->UndoRedoManager();
    return {{M::Undo, undo.UndoAvailable()},  {M::Redo, undo.RedoAvailable()},       {M::Cut, m_page.HasSelection()},
            {M::Copy, m_page.HasSelection()}, {M::Duplicate, m_page.HasSelection()}, {M::Delete, m_page.HasSelection()},
            {M::Paste, m_page.CanPaste()}};
}

CraftingToolbars::EnabledStates CraftingToolbars::ObjectMenuEnabledActions() {
    // Read off the selection when the menu opens, as the group flyout does:
    // the panel's copies are only as fresh as the panel.
    const bool canGroup = m_page.CraftingDocument() && m_page.CraftingDocument()->CanGroup();
    EnabledStates states{{M::Group, canGroup},
                         {M::Ungroup, m_page.CraftingDocument() && m_page.CraftingDocument()->CanUngroup()},
                         {M::Attach, canGroup},
                         {M::Detach, m_page.CraftingDocument() && m_page.CraftingDocument()->CanDetach()}};
    for (M member : {M::Hide, M::Lock, M::MoveToFront, M::MoveForward, M::MoveBackward, M::MoveToBack, M::AddBorder})
        states.emplace(member, m_page.HasSelection());
    const bool canAlign = m_page.CanAlign();
    for (int align = static_cast<int>(M::HorizontalAlignLeft); align <= static_cast<int>(M::VerticallyDistribute);
         ++align)
        states.emplace(static_cast<M>(align), canAlign);
    states.emplace(M::Weld, m_page.canWeld());
    states.emplace(M::MakeHoles, m_page.CraftingDocument() && m_page.CraftingDocument()->CanCombine());
    states.emplace(M::BreakOutHoles, m_page.CraftingDocument() && m_page.CraftingDocument()->CanUncombine());
    return states;
}

CraftingToolbars::EnabledStates CraftingToolbars::OutputMenuEnabledActions() {
    const bool none = m_page.Machines()->CraftingMachinesListIsEmpty();
    return {{M::SetupConnection, none},
            {M::MachineInformation, !none},
            {M::UpdateFirmware, !none},
            {M::Start, m_page.StartButtonEnabled() && !none}};
}

void CraftingToolbars::SubscribeRightClick() {
    if (!m_page.Services().events || m_rightClickCompletedToken.isValid())
        return;
    const QPointer<CraftingToolbars> self(this);
    m_rightClickCompletedToken = m_page.Services().events->GetEvent<shell::RightClickEvent>().Subscribe(
        [self](M item) {
            if (self)
                self->OnRightClick(item);
        },
        this);
    if (m_page.Services().pointer)
        m_page.Services().pointer->StartObservingRightClick(RightClickPageType);
}

void CraftingToolbars::UnSubscribeRightClick() {
    if (!m_rightClickCompletedToken.isValid())
        return;
    if (m_page.Services().pointer)
        m_page.Services().pointer->StopObservingRightClick();
    if (m_page.Services().events)
        m_page.Services().events->GetEvent<shell::RightClickEvent>().Unsubscribe(m_rightClickCompletedToken);
    m_rightClickCompletedToken = {};
}

QCoro::Task<> CraftingToolbars::PickColor(QColor current, std::function<void(const QColor&)> callback) {
    if (!m_page.Services().dialogService)
        co_return;
    std::shared_ptr<shell::IDialogService> dialogs = m_page.Services().dialogService;
    QPointer<CraftingToolbars> self(this);
    SuspendShortcutKeysAndRightClick();
    // Whatever happens to the dialog, the editor gets its keys and right click back.
    shell::ScopeGuard resume([self] {
        if (self)
            self->ResumeShortcutKeysAndRightClick();
    });
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("Color"), QVariant::fromValue(current));
    const shell::DialogResult answer =
        co_await dialogs->ShowDialogAsync(QStringLiteral("ColorPickerDialog"), parameters);
    const QVariant picked = answer.Parameters.Value(QStringLiteral("Color"));
    if (self && picked.metaType() == QMetaType::fromType<QColor>())
        callback(picked.value<QColor>());
}

// ---- suspending keys and right click ----


// The listeners count their starts, so only what was on is turned off and
// back on: a dialog never leaves the editor with more or fewer subscriptions.
void CraftingToolbars::SuspendShortcutKeysAndRightClick() {
    // A suspension inside another (a dialog over a covered editor) keeps what the first took.
    if (m_shortcutKeys && m_shortcutKeys->IsActive()) {
        m_shortcutKeysSuspended = true;
        m_shortcutKeys->DeActivateShortcutKeysAndShortCutkeySubscriptions();
    }
    if (IsRightClickSubscribed()) {
        m_rightClickSuspended = true;
        UnSubscribeRightClick();
    }
}

void CraftingToolbars::ActivateShortcutKeysAndRightClick() {
    m_shortcutKeysSuspended = false;
    m_rightClickSuspended = false;
    if (m_shortcutKeys && !m_shortcutKeys->IsActive())
        m_shortcutKeys->ActivateShortcutKeysAndShortCutkeySubscriptions();
    SubscribeRightClick();
}

void CraftingToolbars::DeactivateShortcutKeysAndRightClick() {
    m_shortcutKeysSuspended = false;
    m_rightClickSuspended = false;
    // Also when a refused start left them off: the wizard's event must not
    // start them while another page is shown.
    if (m_shortcutKeys)
        m_shortcutKeys->DeActivateShortcutKeysAndShortCutkeySubscriptions();
    UnSubscribeRightClick();
}

void CraftingToolbars::ResumeShortcutKeysAndRightClick() {
    if (std::exchange(m_shortcutKeysSuspended, false))
        m_shortcutKeys->ActivateShortcutKeysAndShortCutkeySubscriptions();
    if (std::exchange(m_rightClickSuspended, false))
        SubscribeRightClick();
}

// ---- help mode and its navigation helpers ----

namespace {

const QString HelpDialog = QStringLiteral("HelpButtonDialog");
const QString HelpTopicKey = QString::fromLatin1(shell::BindableBaseEx::HelpButtonDialogIdUrlKey);
const QString NotImplementedMessage = QStringLiteral("Not Implemented Yet.");
const QString NotImplementedShort = QStringLiteral("Not yet implemented");
const QString DefaultActionTitle = QStringLiteral("Crafting Action");
const QString OkText = QStringLiteral("OK");
const QString OkShort = QStringLiteral("Ok");

} // namespace

void CraftingToolbars::HelpCommand(const QVariant& topic) { m_page.OnHelpSelectCommand(topic.toString()); }

void CraftingToolbars::OnHelpSelectCommand(const QString& topic) {
    shell::FireAndForgetSafeAsync(ShowHelpTopic(topic));
}

QCoro::Task<> CraftingToolbars::ShowHelpTopic(QString topic) {
    const std::shared_ptr<shell::INavigationService> navigation = m_page.Services().navigation;
    if (!navigation)
        co_return;
    // One popup at a time: a topic asked for over another popup is dropped.
    if (const auto* windowNavigation = dynamic_cast<const shell::NavigationService*>(navigation.get());
        windowNavigation && !windowNavigation->Names(shell::NavigationService::Layer::Popup).isEmpty())
        co_return;
    QPointer<CraftingToolbars> self(this);
    shell::NavigationParameters parameters;
    parameters.Add(HelpTopicKey, topic);
    auto showing = navigation->NavigateAsync(HelpDialog, parameters, std::nullopt, true);
    co_await std::move(showing);
    if (self)
        ActivateHelpButton(FindItem(TopLeftBarItemSource(), QLatin1String("HelpButton")), false);
}

QCoro::Task<> CraftingToolbars::NavigateToPageAsync(QString name) {
    const std::shared_ptr<shell::INavigationService> navigation = m_page.Services().navigation;
    if (!navigation)
        co_return;
    auto navigating = navigation->NavigateAsync(name);
    co_await std::move(navigating);
}

void CraftingToolbars::OnAbout() {
    shell::FireAndForgetSafeAsync(m_page.NavigateToPageAsync(QStringLiteral("AboutPage")));
}

void CraftingToolbars::OnSettings() {
    shell::FireAndForgetSafeAsync(m_page.NavigateToPageAsync(QStringLiteral("SettingsPage")));
}

QCoro::Task<> CraftingToolbars::NotImplementedYet(QString title) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_page.Services().dialogs;
    if (!dialogs)
        co_return;
    const QString shown = title.isEmpty() ? DefaultActionTitle : title;
    co_await dialogs->DisplayAlertAsync(shown, NotImplementedMessage, OkText);
}

QCoro::Task<> CraftingToolbars::NotImplementedShow(shell::AppMenuItem item) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_page.Services().dialogs;
    if (!dialogs)
        co_return;
    const QString title = shell::AppMenuItemName(item);
    co_await dialogs->DisplayAlertAsync(title, NotImplementedShort, OkShort);
}

} // namespace editor
