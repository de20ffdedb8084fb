#include "shell/menu/MenuTables.h"

#include <array>

namespace shell::MenuTables {
namespace {

using M = AppMenuItem;

constexpr Row Item(const char* text, M action, const char* accelerator = nullptr) {
    return Row{RowKind::Item, text, action, false, accelerator};
}
// An item whose action is also its enabled-state key.
constexpr Row Keyed(const char* text, M action, const char* accelerator = nullptr) {
    return Row{RowKind::Item, text, action, true, accelerator};
}
constexpr Row Sub(const char* text) { return Row{RowKind::SubMenu, text}; }
constexpr Row In(Row row) {
    row.nested = true;
    return row;
}
constexpr Row Toggle(const char* displayText, const char* shownText, M action, const char* accelerator) {
    Row row = Keyed(displayText, action, accelerator);
    row.shownText = shownText;
    return row;
}
constexpr Row Separator{RowKind::Separator};

constexpr std::array kFile = {
    Item("common_label_home", M::Home, "Ctrl+W"),
    Separator,
    Sub("common_label_menu_group_item_insert"),
    In(Item("crafting_project_home_panel_label_from_device", M::InsertFromDevice)),
    In(Item("crafting_project_home_panel_label_from_vault", M::InsertFromVault)),
    In(Item("crafting_project_home_panel_label_from_library", M::InsertFromLibrary)),
    Separator,
    Keyed("common_label_menu_group_item_save", M::Save, "Ctrl+S"),
    Keyed("common_label_menu_group_item_save_as", M::SaveAs, "Ctrl+Shift+S"),
    Separator,
    Item("common_label_menu_group_item_exit", M::Exit),
};

constexpr std::array kEdit = {
    Keyed("common_label_menu_group_item_undo", M::Undo, "Ctrl+Z"),
    Keyed("common_label_menu_group_item_redo", M::Redo, "Ctrl+Shift+Z"),
    Separator,
    Keyed("common_label_cut", M::Cut, "Ctrl+X"),
    Keyed("common_label_copy", M::Copy, "Ctrl+C"),
    Keyed("common_label_paste", M::Paste, "Ctrl+V"),
    Keyed("common_label_menu_group_item_duplicate", M::Duplicate, "Ctrl+D"),
    Keyed("common_label_delete", M::Delete, "Ctrl+Delete"),
    Separator,
    Item("common_label_select_all", M::SelectAll, "Ctrl+A"),
    Item("common_label_select_none", M::SelectNone, "Ctrl+Shift+A"),
    Item("common_label_select_box_select", M::BoxSelect),
    Separator,
    Item("emb_info_view_label_settings", M::Settings),
};

constexpr std::array kObject = {
    Sub("common_label_menu_group_item_add"),
    In(Item("emb_lettering_panel_label_lettering", M::AddLettering)),
    In(Item("common_label_menu_group_item_sample_design", M::AddSampleDesign)),
    In(Item("common_label_menu_group_item_basic_shape", M::AddBasicShape)),
    In(Item("common_label_menu_group_item_vertical_line", M::AddVerticalLine)),
    In(Item("common_label_menu_group_item_horizontal_line", M::AddHorizontalLine)),
    Separator,
    Keyed("crafting_project_multiple_selection_settings_label_group", M::Group),
    Keyed("crafting_project_multiple_selection_settings_label_ungroup", M::Ungroup),
    Keyed("crafting_project_multiple_selection_settings_label_attach", M::Attach),
    Keyed("crafting_project_multiple_selection_settings_label_detach", M::Detach),
    Separator,
    Keyed("common_label_menu_group_item_hide", M::Hide),
    Item("common_label_menu_group_item_show_all", M::ShowAll),
    Keyed("common_label_menu_group_item_lock", M::Lock),
    Item("common_label_menu_group_item_unlock_all", M::UnlockAll),
    Separator,
    Sub("common_label_menu_group_item_align"),
    In(Keyed("common_label_menu_group_item_horizontal_align_left", M::HorizontalAlignLeft)),
    In(Keyed("common_label_menu_group_item_horizontal_align_center", M::HorizontalAlignCenter)),
    In(Keyed("common_label_menu_group_item_horizontal_align_right", M::HorizontalAlignRight)),
    In(Keyed("common_label_menu_group_item_horizontally_distribute", M::HorizontallyDistribute)),
    In(Keyed("common_label_menu_group_item_vertical_align_top", M::VerticalAlignTop)),
    In(Keyed("common_label_menu_group_item_vertical_align_center", M::VerticalAlignCenter)),
    In(Keyed("common_label_menu_group_item_vertical_align_bottom", M::VerticalAlignBottom)),
    In(Keyed("common_label_menu_group_item_vertically_distribute", M::VerticallyDistribute)),
    Sub("common_label_menu_group_item_arrange"),
    In(Keyed("common_label_menu_group_item_move_to_front", M::MoveToFront)),
    In(Keyed("common_label_menu_group_item_move_forward", M::MoveForward)),
    In(Keyed("common_label_menu_group_item_move_backward", M::MoveBackward)),
    In(Keyed("common_label_menu_group_item_move_to_back", M::MoveToBack)),
    Keyed("crafting_machine_toolbar_weld", M::Weld),
    Keyed("crafting_machine_toolbar_make_holes", M::MakeHoles),
    Keyed("crafting_machine_toolbar_undo_holes", M::BreakOutHoles),
    Separator,
    Keyed("crafting_project_path_label_add_border", M::AddBorder),
};

constexpr std::array kView = {
    Item("common_label_menu_group_item_canvas_color", M::CanvasColor),
    Item("common_label_menu_group_item_grid_color", M::GridColor),
    Separator,
    Sub("common_label_menu_group_item_grid_size"),
    In(Item("common_label_menu_group_item_5_mm", M::Size5mm)),
    In(Item("common_label_menu_group_item_10_mm", M::Size10mm)),
    In(Item("common_label_menu_group_item_quarter_inch", M::Size1_4inch)),
    In(Item("common_label_menu_group_item_half_inch", M::Size1_2inch)),
    In(Item("common_label_menu_group_item_1_inch", M::Size1inch)),
    Separator,
    Toggle("crafting_project_view_panel_label_display_ruler", "crafting_project_view_panel_label_hide_ruler",
           M::DisplayRuler, "Ctrl+R"),
    Toggle("emb_view_panel_view_label_display_grid", "emb_view_panel_view_label_hide_grid", M::DisplayGrid,
           "Ctrl+G"),
    Separator,
    Item("common_label_menu_group_item_zoom_in", M::ZoomIn, "Ctrl+="),
    // The main keyboard's minus: the key that zooms out by the listener's road.
    Item("common_label_menu_group_item_zoom_out", M::ZoomOut, "Ctrl+-"),
    Item("common_label_zoom_to_canvas", M::ZoomToCanvas, "Ctrl+9"),
    Item("common_label_zoom_to_selection", M::ZoomToSelection, "Ctrl+0"),
};

constexpr std::array kOutput = {
    Keyed("crafting_output_panel_manage_machines", M::ManageMachines),
    Keyed("crafting_new_connection_setup_connection", M::SetupConnection),
    Keyed("crafting_project_output_panel_machine_information", M::MachineInformation),
    Keyed("crafting_project_output_panel_update_firmware", M::UpdateFirmware),
    Separator,
    Keyed("crafting_send_to_cutter_btn_label_send_to_machine", M::Start),
};

constexpr std::array kHelp = {
    Item("common_label_menu_group_item_visit_larkspur_com", M::VisitLarkspurCom),
    Separator,
    Item("crafting_about_check_for_updates", M::CheckForUpdates),
};

using C = Condition;
constexpr ContextRow ContextSeparator{RowKind::Separator};

constexpr std::array kContext = {
    ContextRow{RowKind::Item, "common_label_menu_group_item_undo", M::Undo, C::Undo},
    ContextRow{RowKind::Item, "common_label_menu_group_item_redo", M::Redo, C::Redo},
    ContextSeparator,
    ContextRow{RowKind::Item, "common_label_cut", M::Cut, C::Selection},
    ContextRow{RowKind::Item, "common_label_copy", M::Copy, C::Selection},
    ContextRow{RowKind::Item, "common_label_paste", M::Paste, C::Paste},
    ContextRow{RowKind::Item, "common_label_menu_group_item_duplicate", M::Duplicate, C::Selection},
    ContextRow{RowKind::Item, "common_label_delete", M::Delete, C::Selection},
    ContextSeparator,
    ContextRow{RowKind::Item, "crafting_project_multiple_selection_settings_label_group", M::Group, C::Group},
    ContextRow{RowKind::Item, "crafting_project_multiple_selection_settings_label_ungroup", M::Ungroup, C::Ungroup},
    ContextRow{RowKind::Item, "crafting_project_multiple_selection_settings_label_attach", M::Attach, C::Attach},
    ContextRow{RowKind::Item, "crafting_project_multiple_selection_settings_label_detach", M::Detach, C::Detach},
    ContextSeparator,
    ContextRow{RowKind::Item, "common_label_menu_group_item_hide", M::Hide, C::Selection},
    ContextRow{RowKind::Item, "common_label_menu_group_item_show_all", M::ShowAll, C::Always},
    ContextRow{RowKind::Item, "common_label_menu_group_item_lock", M::Lock, C::Selection},
    ContextRow{RowKind::Item, "common_label_menu_group_item_unlock_all", M::UnlockAll, C::Always},
    ContextSeparator,
    ContextRow{RowKind::Item, "common_label_menu_group_item_move_to_front", M::MoveToFront, C::Selection},
    ContextRow{RowKind::Item, "common_label_menu_group_item_move_forward", M::MoveForward, C::Selection},
    ContextRow{RowKind::Item, "common_label_menu_group_item_move_backward", M::MoveBackward, C::Selection},
    ContextRow{RowKind::Item, "common_label_menu_group_item_move_to_back", M::MoveToBack, C::Selection},
};

} // namespace

std::span<const Row> File() { return kFile; }
std::span<const Row> Edit() { return kEdit; }
std::span<const Row> Object() { return kObject; }
std::span<const Row> View() { return kView; }
std::span<const Row> Output() { return kOutput; }
std::span<const Row> Help() { return kHelp; }
std::span<const ContextRow> ContextMenu() { return kContext; }

} // namespace shell::MenuTables
