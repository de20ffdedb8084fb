// The help topics: every member in value order under its exact name (checked
// against the runs of shared prefixes in which the topics are listed), lookup
// by name, and every topic literal in the QML sources being a member.
#include "controls/help/HelpViewId.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "TestPaths.h"

using controls::HelpViewId;
namespace HelpViewIds = controls::HelpViewIds;

namespace {

// A run of consecutive values: its first value, the part after "helpid_" its
// names share (none: a lone name without the prefix) and the rest of each name.
struct Run {
    int first;
    const char* shared;
    const char* rests; // ", "-separated
};

const Run kRuns[] = {
    {0, "emb_hoop_modal_",
     "tab_button_select, tab_button_custom, tab1_hoop_list, tab1_hoop_preview, tab1_label_machine, "
     "tab1_label_manufacturer, tab1_label_orientation, tab1_picker_machine, tab1_picker_manufacturer, "
     "tab1_radio_orientation_natural, tab1_radio_orientation_rotated, tab2_button_swap, "
     "tab2_custom_height_edit, tab2_custom_width_edit, tab2_hoop_preview, tab2_icon_height, "
     "tab2_icon_width, tab2_label_custom_hoop_size, title_tab_select, title_tab_custom"},
    {20, "emb_toolbar_",
     "undo, redo, selection_toggle, share_button, settings, select_all, select_none, box_select, cut, "
     "copy, paste, delete, duplicate, group, ungroup, insert_from_device, zoom_to_canvas, "
     "zoom_to_selection, zoom_100, insert_lettering, insert_frame_or_flourish, "
     "label_wizard_express_design, label_wizard_cross_stitch, insert_from_vault, home_button"},
    {45, "emb_viewpanel_",
     "button_hoop, tab_optimizations, tab_no_selection_label_info, tab_noselection_design_properties"},
    {49, "emb_lettering_panel_",
     "tab_lettering, tab_settings, tab_transform, tab_info, tab1_label_lettering, "
     "tab1_editor_lettering_text, tab1_label_selected_font_name, tab1_image_selected_font, "
     "tab1_label_selected_font_size, tab1_label_selected_font_attributes, tab1_label_size, "
     "tab1_image_font_size, tab1_measurement_unit_font_size, tab1_label_gap, tab1_image_gap_size, "
     "tab1_measurement_unit_gap_size, tab1_label_line_height, tab1_image_line_height, "
     "tab1_measurement_unit_line_height, tab1_check_button_text_align_left, "
     "tab1_check_button_text_align_center, tab1_check_button_text_align_right, tab1_check_button_trim, "
     "tab1_check_button_connect, tab1_label_reverse, tab1_switch_reverse, tab2_label_lettering_settings, "
     "tab2_label_colors, tab2_list_thread_colors, tab2_label_color_sort, tab2_switch_color_sort, "
     "tab2_fix_as_stitches, tab3_label_transform, tab3_label_size, tab3_image_selection_width, "
     "tab3_measurement_unit_selection_width, tab3_measurement_unit_selection_width_percentage, "
     "tab3_image_selection_height, tab3_measurement_unit_selection_height, "
     "tab3_measurement_unit_selection_height_percentage, tab3_image_lock_on, tab3_label_lock_proportions, "
     "tab3_switch_lock_proportions, tab3_image_resize, tab3_label_resize, tab3_switch_resize, "
     "tab3_label_rotate_and_flip, tab3_image_rotate, tab3_view_angle_control, tab3_image_rotate_45, "
     "tab3_image_rotate_90, tab3_image_flip_horizontally, tab3_image_flip_vertically, tab4_label_Info, "
     "tab4_label_design_properties, tab4_view_design_properties, tab4_label_notes, "
     "tab4_editor_design_notes, tab4_label_settings, tab4_editor_design_settings"},
    {109, "emb_viewpanel_",
     "label_view_option, label_hoop, label_dispaly_hoop, switch_dispaly_hoop, label_background, "
     "label_texture, picker_background_fabric_items, label_background_color, "
     "color_picker_background_color, label_grid, image_display_grid, label_display_grid, "
     "switch_display_grid, label_size, measurement_unit_grid_size, label_color, picker_grid_color"},
    {126, "emb_hoop_modal_button_",
     "cancel, ok"},
    {128, "emb_panel_multiply_",
     "heading_label, activate_button, repeats_label, repeats_numeric, mirror_image, mirror_label, "
     "mirror_switch, mirror_alternative_image, mirror_alternative_label, mirror_alternative_switch, "
     "group_label, group_switch, cancel_button, apply_button"},
    {142, "emb_frames_",
     "and_flourishes_title_tab_side_pieces, and_flourishes_title_tab_corners, "
     "and_flourishes_title_tab_frames, and_flourishes_title_tab_flourishes, "
     "flourishes_modal_frame_button_select, flourishes_modal_corner_button_select, "
     "flourishes_modal_side_pieces_button_select, flourishes_modal_flourishes_button_select, "
     "flourishes_modal_cancel_button_select, flourishes_modal_ok_button_select, "
     "modal_tab1_full_frames_label, modal_tab1_full_frames_margin, modal_tab1_full_frames_crop, "
     "modal_tab1_margin_control, modal_tab1_full_frames_switch, modal_tab2_corners_label, "
     "modal_tab2_corners_margin, modal_tab2_corners_margin_control, modal_tab2_corners_crop, "
     "modal_tab2_corners_switch, modal_tab3_side_pieces_label, modal_tab3_side_pieces_margin, "
     "modal_tab3_side_pieces_margin_control, modal_tab3_side_pieces_crop, modal_tab3_side_pieces_switch, "
     "modal_tab4_flourishes_label, modal_tab4_flourishes_margin_control, "
     "modal_tab4_flourishes_position_picker, modal_tab4_flourishes_width_control, "
     "modal_tab4_flourishes_switch"},
    {172, "emb_",
     "filmstrip"},
    {173, "emb_",
     "canvas"},
    {174, "emb_modal_",
     "thread_selection_title_label, thread_selection_tab_button, thread_selection_manufacturer_label, "
     "thread_selection_manufacturer_picker, thread_selection_range_label, thread_selection_range_picker, "
     "thread_selection_thread_search_box, thread_selection_thread_color_tone_button, "
     "thread_selection_threads_list, thread_selection_thread_serial_number_label, "
     "thread_selection_thread_nickname_label, thread_selection_thread_material_label, "
     "thread_selection_thread_weight_label, thread_selection_thread_preview_image, "
     "thread_effects_title_label, thread_effects_tab_button, thread_effects_effect_label, "
     "thread_effects_effect_picker, thread_effects_distance_label, thread_effects_distance_picker, "
     "thread_effects_manufacturer_label, thread_effects_manufacturer_picker, thread_effects_range_label, "
     "thread_effects_range_picker, thread_effects_height_label, thread_effects_height_picker, "
     "thread_effects_thread_search_box, thread_effects_thread_color_tone_button, "
     "thread_effects_cutwork_buttons, thread_effects_threads_list, thread_effects_felting_threads_list, "
     "thread_effects_thread_preview_image, thread_selection_cancel_button, thread_selection_ok_button, "
     "font_selection_title, font_selection_size_filter, font_selection_size_entry_box, "
     "font_selection_size_slider, font_selection_filter, font_selection_reset_filter_button, "
     "font_selection_category_filters, font_selection_category_sort, font_selection_alphabatical_sort, "
     "font_selection_min_max_sort, font_selection_sort_search, font_selection_font_Selcetion_list, "
     "font_selection_cancel_button, font_selection_ok_button"},
    {222, "emb_frames_modal_",
     "tab1_full_frames_List, tab2_corners_List, tab2_side_pieces_List, tab4_flourishes_List"},
    {226, "outputpanel_project_view_",
     "tab"},
    {227, "outputpanel_sewing_optimizations_",
     "view"},
    {228, "outputpanel_advanced_settings_",
     "view"},
    {229, "outputpanel_tab1_",
     "title"},
    {230, "outputpanel_send_project_",
     "button"},
    {231, "outputpanel_project_",
     "name, optimizations_info"},
    {233, "outputpanel_",
     "threadColors"},
    {234, "outputpanel_tab2_",
     "title"},
    {235, "outputpanel_remove_overlap_",
     "switch"},
    {236, "outputpanel_color_sort_",
     "switch"},
    {237, "outputpanel_sticth_length_",
     "picker"},
    {238, "outputpanel_tab3_",
     "title"},
    {239, "outputpanel_flip_design_",
     "switch"},
    {240, "outputpanel_decoration_",
     "placement"},
    {241, "outputpanel_allignment_",
     "stiches_switch, split_compensations_picker"},
    {243, "outputpanel_export_split_",
     "switch"},
    {244, "outputpanel_intelligent_split_",
     "picker"},
    {245, "emb_modal_font_display_category_",
     "title"},
    {246, "outputpanel_multi_part_split_",
     "header"},
    {247, "outputpanel_remove_over_lap_",
     "description"},
    {248, "outputpanel_color_sort_",
     "description"},
    {249, "outputpanel_project_optimizations_info_",
     "description"},
    {250, "outputpanel_stich_length_",
     "description"},
    {251, "emb_modal_color_picker_",
     "title, cancel_button, ok_button, selected_color, color_triangle, color_hsl_tab, color_rgb_tab, "
     "color_rgb_sliders, color_hsl_sliders, color_enter_rbg_values"},
    {261, "express_design_wizard_Page1_",
     "title, close_button, open_pictures, open_click_picture, open_rotate_camera, selected_image_area, "
     "exit"},
    {268, "emb_express_design_wizard_result_",
     "page_edit_source_image_button, page_previous_button, page_ok_button, page_title, page_exit, "
     "selected_Image_and_dimensions, page_stitch_type_label, page_stitch_type_slider, "
     "page_design_underlay_switch, page_label_size, page_width_controls, page_height_controls, "
     "page_color_controls, page_label_color, label_picker_thread_range_manufacturer, "
     "label_picker_selected_thread_range, label_thread_range"},
    {285, "outputpanel_switch_",
     "smart_with_tolerance, straight_line"},
    {287, "emb_no_selection_design_properties_",
     "image_design_colors, label_colour_count, image_design_stitch_count, label_stitch_count, "
     "image_width, label_width_measurement_units, image_height, image_height_measurement_units"},
    {295, "emb_design_setting_",
     "label_embroidery_design, label_colors, controls_thread_colors, control_color_sort"},
    {299, "emb_multiple_selection_settings_",
     "label_group, label_multiple_selection, label_properties, control_design_properties, "
     "label_alignment, image_button_horizontal_left, image_button_horizontal_center, "
     "image_button_horizontal_right, image_button_horizontal_distribute, image_button_vertical_top, "
     "image_button_vertical_center, image_button_vertical_bottom, image_button_vertical_distribute, "
     "control_combine, label_remove_overlap, switch_remove_overlap, control_group, control_ungroup, "
     "label_colors, control_thread_colors"},
    {319, "emb_single_selection_",
     "tab1_embroidery_settings, tab2_transform, tab3_embroidery_info"},
    {322, "emb_multiple_selection_",
     "tab1_multiple, tab1_group, tab2_transform"},
    {325, "emb_frames_and_flourishes_",
     "title"},
    {326, "outputpanel_sticth_length_filter_",
     "label"},
    {327, "canvas_page_right_toolbar_",
     "edit_panel, multiply_panel, view_panel, send_project_panel"},
    {331, "crafting_machine_canvas_",
     "toolbar_settings, undo_button, selction_toggle_button, redo_button, area, home_button, "
     "edit_panel_label, multiply_panel_label, view_panel_label, view_panel_canvas_label, "
     "view_panel_height_control, view_panel_width_control, view_panel_swap, view_panel_custom_picker, "
     "view_panel_color_label, view_panel_color_picker, view_panel_ruler_label, view_panel_ruler, "
     "view_panel_display_ruler_label, view_panel_ruler_visibility_switch, view_panel_grid_icon, "
     "view_panel_grid_label, view_panel_display_grid_label, view_panel_grid_visible_switch, "
     "view_panel_size_label, view_panel_size_control, toolbar_select_all_button, "
     "toolbar_select_none_button, toolbar_cut_button, toolbar_copy_button, toolbar_paste_button, "
     "toolbar_duplicate_button, toolbar_delete_button, toolbar_ungroup_button, toolbar_group_button, "
     "toolbar_insert_from_device_button, toolbar_insert_from_vault_button, add_lettering_button, "
     "toolbar_insert_basic_shape_button, toolbar_zoom_to_canvas_button, toolbar_zoom_to_selection_button, "
     "edit_tab, multiply_tab, view_tab, output_tab, view_panel_ruler_grid_icon, open_filmstrip_button, "
     "close_filmstrip_button, filmstrip_area, edit_panel_height_icon, edit_panel_width_icon, "
     "edit_panel_width_control, edit_panel_height_control, left_bottom_toolbar_zoom_to_rectangle, "
     "left_bottom_toolbar_zoom_in, left_bottom_toolbar_zoom_out, left_bottom_toolbar_zoom_button_pan, "
     "left_bottom_toolbar_zoom_to_canvas, left_bottom_toolbar_zoom_to_selection, "
     "toolbar_insert_from_library_button, edit_panel_path_view_label_path_title, "
     "edit_panel_path_view_label_type_title, edit_panel_path_view_picker_type, "
     "edit_panel_path_view_convert_to_paths, edit_panel_path_view_add_border, "
     "edit_panel_path_view_print_stroke_title, edit_panel_path_view_print_stroke_picker_color, "
     "edit_panel_path_view_print_stroke_image_dropper_button, "
     "edit_panel_path_view_print_stroke_no_line_button, edit_panel_path_view_print_stroke_line_width, "
     "edit_panel_path_view_print_fill_title, edit_panel_path_view_print_fill_picker_color, "
     "edit_panel_path_view_print_fill_dropper_button, edit_panel_path_view_print_fill_no_fill_button, "
     "edit_panel_path_view_pen_picker_pen, edit_panel_path_view_pen_color_title, "
     "edit_panel_path_view_pen_picker_color, edit_panel_path_view_pen_material_title, "
     "edit_panel_path_view_pen_material_color, edit_panel_path_view_cut_material_title, "
     "edit_panel_path_view_cut_material_color, edit_panel_path_view_score_material_title, "
     "edit_panel_path_view_score_material_color, edit_panel_transform_view_transform_title, "
     "edit_panel_transform_view_size_title, edit_panel_transform_view_size_width_image, "
     "edit_panel_transform_view_size_width_mm, edit_panel_transform_view_size_width_percentage, "
     "edit_panel_transform_view_size_height_image, edit_panel_transform_view_size_height_mm, "
     "edit_panel_transform_view_size_height_percentage, edit_panel_transform_view_lock_proportion_icon, "
     "edit_panel_transform_view_lock_proportion_title, edit_panel_transform_view_lock_proportion_control, "
     "edit_panel_transform_view_rotate_and_flip_title, edit_panel_transform_view_rotate_icon, "
     "edit_panel_transform_view_rotate_control, edit_panel_transform_view_rotate_45_degree, "
     "edit_panel_transform_view_rotate_90_degree, edit_panel_transform_view_flip_left_to_right, "
     "edit_panel_transform_view_flip_top_to_bottom, view_panel_grid_color_picker, "
     "view_panel_grid_color_label, edit_panel_path_opacity_slider, edit_panel_path_label_opacity, "
     "edit_panel_path_guide_color_picker, edit_panel_path_guide_label_color, "
     "edit_panel_path_view_perforated_cut_material_color, "
     "edit_panel_path_view_perforated_cut_color_picker, edit_panel_path_view_perforated_label_cut_length, "
     "edit_panel_path_view_perforated_cut_length_controller, "
     "edit_panel_path_view_perforated_label_gap_length, "
     "edit_panel_path_view_perforated_gap_length_contoller, edit_panel_path_view_weld, "
     "edit_panel_path_view_make_holes, edit_panel_path_view_break_out_holes, "
     "edit_panel_path_view_print_stroke_dropper_icon_button, "
     "edit_panel_path_view_print_fill_dropper_icon_button, edit_panel_path_view_pen_title_pen, "
     "toolbar_attach_button, toolbar_detach_button, toolbar_weld_button, toolbar_make_holes_button, "
     "toolbar_break_out_holes_button, toolbar_add_border_button"},
    {456, "emb_modal_color_picker_",
     "color_swatch_items, last_used_colors, last_used_color_tab"},
    {459, "crafting_machine_canvas_",
     "edit_panel_path_view_label_path_title_print, edit_panel_path_view_label_path_title_pen, "
     "edit_panel_path_view_label_path_title_cut, edit_panel_path_view_label_path_title_perforated_cut, "
     "edit_panel_path_view_label_path_title_score, edit_panel_path_view_label_path_title_guide, "
     "crafting_path_view_label_name, crafting_path_view_entry_name_field"},
    {467, "crafting_font_dialog_",
     "btn_cancel, btn_ok, label_font_select, label_font_list"},
    {471, "crafting_machine_",
     "canvas_edit_panel_path_view_mixed_types_material_color_title, "
     "canvas_edit_panel_path_view_mixed_types_material_color, "
     "canvas_edit_panel_path_view_label_path_title_mixed_types, canvas_lettering_panel_lettering_title, "
     "canvas_lettering_panel_text_editor, canvas_lettering_panel_font_title, "
     "canvas_lettering_panel_font_selection_button, canvas_lettering_panel_size_title, "
     "canvas_lettering_panel_size_controller, canvas_lettering_panel_gap_title, "
     "canvas_lettering_panel_gap_controller, canvas_lettering_panel_line_height_title, "
     "canvas_lettering_panel_line_height_controller, canvas_lettering_panel_left_allignment, "
     "canvas_lettering_panel_center_allignment, canvas_lettering_panel_right_allignment, "
     "canvas_lettering_panel_convert_to_paths_button, canvas_lettering_panel_attach_button, "
     "canvas_lettering_panel_font_style_picker, canvas_image_panel_name_title, "
     "canvas_image_panel_name_entry, canvas_image_panel_type_title, canvas_image_panel_type_picker, "
     "canvas_image_panel_convert_to_cut_paths_button, canvas_image_panel_convert_to_outlines_button, "
     "canvas_image_panel_convert_to_border_button, canvas_image_panel_break_apart_button, "
     "canvas_image_panel_remove_background_button, canvas_image_panel_opacity_title, "
     "canvas_image_panel_opacity_slider, canvas_image_panel_add_border_button, "
     "canvas_image_panel_image_print_title, canvas_image_panel_image_guide_title, "
     "canvas_image_panel_image_title_mixed_types, canvas_group_panel_name_of_group_title, "
     "canvas_group_panel_name_of_group_entry, canvas_group_panel_ungroup_button, "
     "canvas_group_panel_add_border_button, multiple_selection_panel_multiple_selection_title, "
     "multiple_selection_panel_alignment_title, multiple_selection_panel_align_left_button, "
     "multiple_selection_panel_align_center_button, multiple_selection_panel_align_right_button, "
     "multiple_selection_panel_align_distribute_horizontally_button, "
     "multiple_selection_panel_align_top_button, multiple_selection_panel_align_middle_button, "
     "multiple_selection_panel_align_bottom_button, "
     "multiple_selection_panel_align_distribute_vertically_button, multiple_selection_panel_group_button, "
     "multiple_selection_panel_ungroup_button, multiple_selection_panel_attach_button, "
     "multiple_selection_panel_detach_button, multiple_selection_panel_add_border_button"},
    {524, "crafting_path_element_transform_",
     "tab"},
    {525, nullptr, "not_a_helpid_toggle_help_mode"},
    {526, "crafting_machine_",
     "canvas_edit_panel_path_view_label_path_title_engrave, "
     "canvas_edit_panel_path_view_engrave_material_title, "
     "canvas_edit_panel_path_view_engrave_material_color, "
     "canvas_edit_panel_path_view_label_path_title_deboss, "
     "canvas_edit_panel_path_view_deboss_material_title, "
     "canvas_edit_panel_path_view_deboss_material_color, output_panel_label_output, "
     "output_panel_label_send_to, output_panel_picker_send_to, output_panel_button_start, "
     "output_panel_label_cutting_machine, prepare_project_popup_label_prepare_project, "
     "prepare_project_popup_mat_icon, prepare_project_popup_label_mat, prepare_project_popup_edit_icon, "
     "prepare_project_popup_label_crafting_material, prepare_project_popup_edit_icon_crafting_material, "
     "prepare_project_popup_label_customize, prepare_project_popup_cancel_buuton, "
     "prepare_project_popup_next_button, prepare_project_material_size_label_size, "
     "prepare_project_material_size_image_width, prepare_project_material_size_image_height, "
     "prepare_project_material_size_label_preset_sizes, "
     "prepare_project_material_size_picker_material_size_selection, prepare_project_mat_label_mat_size, "
     "prepare_project_mat_image_radio_off, prepare_project_mat_image_mat_icon, "
     "prepare_project_mat_label_is_selected, prepare_project_mat_label_metric_text, "
     "prepare_project_material_type_label_material_type, "
     "prepare_project_material_type_picker_material_type, "
     "prepare_project_material_type_grid_material_items, "
     "prepare_project_material_type_control_search_text, output_panel_button_add_machine, "
     "canvas_edit_panel_image_print, canvas_edit_panel_image_guide, canvas_edit_panel_image_mixed_types, "
     "canvas_toolbar_insert_vertical_line, canvas_toolbar_insert_horizontal_line, "
     "send_to_cutting_machine_label_insert_tools, send_to_cutting_machine_label_info_tools_left, "
     "send_to_cutting_machine_label_info_tools_right, send_to_cutting_machine_label_left_pen, "
     "send_to_cutting_machine_graphic_insert_pen, send_to_cutting_machine_graphic_tool_holder, "
     "send_to_cutting_machine_label_force, send_to_cutting_machine_control_force, "
     "send_to_cutting_machine_label_speed, send_to_cutting_machine_control_speed, "
     "send_to_cutting_machine_checkbox_start_cutting, send_to_cutting_machine_button_cancel, "
     "send_to_cutting_machine_button_continue, send_to_cutting_machine_processing_label_information, "
     "send_to_cutting_machine_processing_button_start, send_to_cutting_machine_processing_log, "
     "send_to_cutting_machine_mat_graphic_mat_and_material, send_to_cutting_machine_mat_label_load_mat, "
     "send_to_cutting_machine_mat_material_color, send_to_cutting_machine_mat_material_label_summary"},
    {586, "crafting_multi_selection_",
     "tab"},
    {587, "crafting_group_selection_",
     "tab"},
    {588, "crafting_multi_or_group_selection_tab_",
     "image, text, path"},
    {591, "crafting_machine_",
     "canvas_edit_panel_tab_lettering, canvas_edit_panel_tab_transform, "
     "send_to_cutting_machine_label_sending, send_to_cutting_machine_label_machine_ready, "
     "send_to_cutting_machine_label_machine_busy, send_to_cutting_machine_label_load_mat_material, "
     "craft_project_popup_header, craft_project_label_crafting_material, "
     "craft_project_crafting_material_list_items, craft_project_crafting_mat, "
     "craft_project_selected_mat_icon, craft_project_selected_mat, craft_project_edit_selected_mat, "
     "craft_project_selected_material, craft_project_edit_selected_material, "
     "craft_project_selected_material_sizes, craft_project_selected_edit_material_sizes, "
     "craft_project_switch_label_flip_reverse_cutting, craft_project_switch_flip_reverse_cutting, "
     "craft_project_radio_button_rearrange_reduce_waste, craft_project_check_box_manual, "
     "craft_project_radio_button_do_not_rearrange, craft_project_check_box_move_top, "
     "craft_project_button_print, craft_project_button_cancel, craft_project_button_send_to_cutter, "
     "craft_project_edit_mat_popup_header_mat, craft_project_edit_mat_popup_header_material, "
     "craft_project_edit_popup_header_material_sizes, craft_project_edit_mat_popup_cancel_button, "
     "craft_project_edit_mat_popup_apply_selected_mat, craft_project_edit_mat_popup_mat_options, "
     "craft_project_material_sizes_popup_cancel_button, craft_project_material_sizes_popup_apply_button, "
     "craft_project_material_sizes_popup_image_width, craft_project_material_sizes_popup_image_height, "
     "craft_project_material_sizes_popup_width_controls, "
     "craft_project_material_sizes_popup_height_controls, "
     "craft_project_material_sizes_popup_label_preset_sizes, "
     "craft_project_material_sizes_popup_preset_values_dropdown, "
     "craft_project_material_popup_cancel_button, craft_project_material_popup_apply_button, "
     "craft_project_material_popup_material_list_items, craft_project_material_popup_search_material, "
     "craft_project_material_popup_materials_dropdown, prepare_project_material_size_material_size_width, "
     "prepare_project_material_size_material_size_height, crafting_machine_info_popup, "
     "sample_design_popup_header, basic_shape_popup_header, sample_design_popup_cancel_button, "
     "basic_shape_popup_cancel_button, sample_design_popup_apply_button, basic_shape_popup_apply_button, "
     "basic_shape_list_items, sample_design_list_items, crafting_firmware_update_popup, "
     "header_manage_machines, manage_machines_machines_list, manage_machines_rename_button, "
     "manage_machines_delete_button, manage_machines_add_new_machine_button, manage_machines_ok_button, "
     "canvas_toolbar_select_box_select, canvas_insert_image_header, canvas_insert_image_preview, "
     "canvas_insert_image_cancel, canvas_insert_image_apply, canvas_insert_image_zoom_in, "
     "canvas_insert_image_zoom_out, canvas_insert_image_zoom_to_fit, canvas_insert_image_print_and_cut, "
     "canvas_insert_image_print, canvas_insert_image_use_as_background_guide, "
     "canvas_insert_image_convert_to_cut_paths, canvas_insert_image_convert_to_pen_paths, "
     "canvas_insert_image_title"},
    {668, "insert_image_wizard_convert_cut_paths_page_",
     "number_colors_numeric, filter_small_areas_slider, remove_background_button"},
    {671, "new_connection_",
     "header_setup_connection, button_cancel, button_back, button_usb_cable, button_wifi, "
     "label_wifi_start, button_continue_to_wifisetup, label_plug_in_usb_info, "
     "button_continue_in_plug_in_usb, label_enter_machine_name_info, entry_machine_name, "
     "button_continue_save_new_connection, label_which_method_to_choose_info, label_wifi_setup, "
     "wifi_setup_button_yes, wifi_setup_button_no, wifi_setup_button_dont_know, "
     "button_wifisetup_usb_cable, button_temporary_wifi_connection, button_pavonis_machine_screen, "
     "label_scan_unsuccesful, scan_unsuccesful_button_trysearch_again, "
     "scan_unsuccesful_buttonn_setup_wifi, scan_unsuccesful_buttonn_enter_ip_manually, "
     "label_scan_succesful, machine_names_list, scan_succesful_button_try_search_again, "
     "scan_succesful_button_setup_wifi, scan_succesful_button_enter_ip_manually, "
     "label_enter_your_network_info, ssid_list_items, label_network_name, label_password, "
     "entry_user_password, button_enter_other_newtwork, button_continue_save_entered_ssid_password, "
     "label_use_machine_screen, button_continue_to_scansuccesful, label_reset_machine_info, "
     "button_continue_reset_machine, label_name_and_password_wifi_connection, entry_label_name_ssid, "
     "entry_name_ssid, entry_label_ssid_password, entry_ssid_password, "
     "other_networks_button_search_newtworks, other_networks_button_continue, label_enter_ip_manually, "
     "enterry_ip_part1, enterry_ip_part2, enterry_ip_part3, enterry_ip_part4, "
     "button_continue_save_manual_ip, NewConnectionConnectToUsualWiFi_label_connect_to_device, "
     "NewConnectionConnectToUsualWiFi_button_continue, "
     "label_Connect_this_device_Wi_Fi_connection_Machine, label_name_should_start_with_pavonis, "
     "label_password_is_90817253, connect_machine_wifi_continiue_button"},
    {730, "crafting_machine_",
     "edit_panel_no_selection_title_project_name, edit_panel_no_selection_entry_project_name, "
     "multiply_panel_label_select_multiply_method, multiply_panel_header_multiply_horizontal, "
     "multiply_panel_header_multiply_vertical, multiply_panel_header_multiply_tiles, "
     "horizontal_multiply_sub_label_repeats, horizontal_multiply_repeats_control, "
     "horizontal_multiply_sub_label_size, horizontal_multiply_size_control, "
     "horizontal_multiply_mirror_image, horizontal_multiply_label_mirror, "
     "horizontal_multiply_switch_mirror, vertical_multiply_panel_label_Repeats, "
     "vertical_multiply_panel_Repeats_control, vertical_multiply_panel_label_size, "
     "vertical_multiply_panel_size_control, vertical_multiply_panel_mirror_image, "
     "vertical_multiply_panel_label_mirror, vertical_multiply_panel_mirror_switch, "
     "multiply_panel_label_arrangement, multiply_panel_label_group, multiply_panel_group_switch, "
     "multiply_panel_button_cancel, multiply_panel_button_apply, "
     "multiply_panel_multiply_horizonatal_tab_icon, multiply_panel_multiply_vertical_tab_icon, "
     "multiply_panel_multiply_tiles_tab_icon, canvas_toolbar_sample_design_button"},
    {759, "request_defaults_modal_",
     "select_metric, select_imperial, ok"},
    {762, "add_border_",
     "popup_title_add_border, popup_label_margin, popup_margin_control, popup_label_color, "
     "popup_color_picker, popup_switch_round_corners, popup_switch_sharp_corners, "
     "popup_check_button_exclude_holes, popup_check_button_keep_grouped, button_cancel, button_okay, "
     "popup_label_corners"},
    {774, "insert_image_wizard_convert_cut_paths_page_",
     "maximum_stroke_width_number, switch"},
    {776, "new_connection_subtitle_setup_",
     "connection"},
    {777, "crafting_machine_canvas_insert_image_",
     "cancel_printandcut, apply_printandcut, cancel_print, apply_print, cancel_backgroudnguide, "
     "apply_backgroudnguide, cancel_cuttopaths, apply_cuttopaths, cancel_pentopaths, apply_pentopaths, "
     "cut_border_cancel, cut_border_apply, cut_border_remove_background, cut_border_exclude_hols_check, "
     "cut_border_toggle_sharp_corners, cut_border_toggle_round_corners, cut_border_label_modal_corners, "
     "cut_border_label_margin_measurement, cut_border_margin_measurement, cut_to_paths_header, "
     "print_and_cut_header, pen_to_paths_header, remove_background_header"},
    {800, "insert_image_wizard_",
     "remove_background_page_apply, remove_background_page_cancel, "
     "remove_background_page_slider_filter_small_areas, remove_background_page_label_filter_small_areas, "
     "remove_background_page_slider_tolerance, remove_background_page_label_tolerance, "
     "remove_background_page_switch_inner_area, remove_background_page_label_inner_area, "
     "remove_background_page_color_picker_panel, remove_background_page_color_picker_frame, "
     "remove_background_page_color_picker_image, remove_background_page_label_color, "
     "convert_cut_paths_page_cancel, convert_cut_paths_page_apply, "
     "convert_cut_paths_page_insert_image_label_remove_overlay, "
     "convert_cut_paths_page_insert_image_label_maximum_stroke_width, "
     "convert_cut_paths_page_label_filter_small_areas, convert_cut_paths_page_label_number_colors"},
    {818, "crafting_document_canvas_submenu_",
     "save, saveAs, rename"},
    {821, "crafting_machine_canvas_insert_image_",
     "dpi72, dpi96"},
    {823, "craft_custom_canvas_dialog_",
     "main, preset, width, height"},
    {827, "crafting_attach_selection_",
     "tab"},
    {828, "crafting_machine_",
     "canvas_align_horizontal_left, canvas_align_horizontal_center, canvas_align_horizontal_right, "
     "canvas_align_horizontal_distribute, canvas_align_vertical_top, canvas_align_vertical_middle, "
     "canvas_align_vertical_bottom, canvas_align_vertical_distribute, "
     "canvas_attach_panel_name_of_group_title, canvas_attach_panel_name_of_group_entry, "
     "canvas_attach_panel_detach_button, canvas_attach_panel_add_border_button, "
     "send_to_cutting_machine_button_back, canvas_insert_image_dpi_title, "
     "canvas_image_panel_convert_to_pen_paths_button, basic_shape_list_empty, sample_design_list_empty"},
};

std::vector<std::string> ExpandedNames() {
    std::vector<std::string> names;
    for (const Run& run : kRuns) {
        EXPECT_EQ(run.first, static_cast<int>(names.size())) << "runs must follow each other";
        const std::string rests = run.rests;
        for (std::size_t start = 0;;) {
            const std::size_t comma = rests.find(", ", start);
            const std::string rest = rests.substr(start, comma - start);
            names.push_back(run.shared ? std::string("helpid_") + run.shared + rest : rest);
            if (comma == std::string::npos)
                break;
            start = comma + 2;
        }
    }
    return names;
}

// Topic literals assigned in QML: HelpView.topic: "name" (either quote).
QStringList TopicLiterals(const QString& qml) {
    static const QRegularExpression literal(QStringLiteral(R"(HelpView\.topic\s*:\s*(["'])([^"']*)\1)"));
    QStringList found;
    for (auto it = literal.globalMatch(qml); it.hasNext();)
        found << it.next().captured(2);
    return found;
}

} // namespace

TEST(HelpViewId, MembersInValueOrderWithExactNames) {
    const std::vector<std::string> names = ExpandedNames();
    ASSERT_EQ(names.size(), 845u);
    ASSERT_EQ(HelpViewIds::Count, 845);
    for (int value = 0; value < HelpViewIds::Count; ++value) {
        const std::string& name = names[static_cast<std::size_t>(value)];
        SCOPED_TRACE(name);
        EXPECT_EQ(HelpViewIds::Name(static_cast<HelpViewId>(value)), name);
        EXPECT_EQ(HelpViewIds::FromName(QString::fromStdString(name)), static_cast<HelpViewId>(value));
    }
    // The members code names directly sit at their values.
    EXPECT_EQ(static_cast<int>(HelpViewId::helpid_emb_hoop_modal_tab_button_select), 0);
    EXPECT_EQ(static_cast<int>(HelpViewId::helpid_crafting_machine_canvas_toolbar_settings), 331);
    EXPECT_EQ(static_cast<int>(HelpViewId::not_a_helpid_toggle_help_mode), 525);
    EXPECT_EQ(static_cast<int>(HelpViewId::helpid_new_connection_header_setup_connection), 671);
    EXPECT_EQ(static_cast<int>(HelpViewId::helpid_crafting_machine_send_to_cutting_machine_button_back), 840);
    EXPECT_EQ(HelpViewIds::NameText(HelpViewId::helpid_emb_modal_font_selection_font_Selcetion_list),
              QStringLiteral("helpid_emb_modal_font_selection_font_Selcetion_list"));
}

TEST(HelpViewId, NamesThatAreNoMember) {
    for (const char* name : {"", "helpid_emb_toolbar_undo ", "HELPID_EMB_TOOLBAR_UNDO", "helpid_emb_toolbar_",
                             "helpid_emb_modal_font_selection_font_selection_list", "toggle_help_mode"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(HelpViewIds::FromName(QString::fromLatin1(name)), std::nullopt);
    }
    EXPECT_EQ(HelpViewIds::FromName(QStringLiteral("helpid_emb_toolbar_undö")), std::nullopt);
    EXPECT_TRUE(HelpViewIds::Name(static_cast<HelpViewId>(845)).empty());
    EXPECT_TRUE(HelpViewIds::Name(static_cast<HelpViewId>(-1)).empty());
}

TEST(HelpViewId, TopicLiteralsAreFound) {
    const struct {
        const char* qml;
        QStringList topics;
    } cases[] = {
        {"Button { HelpView.topic: \"helpid_emb_toolbar_undo\" }", {"helpid_emb_toolbar_undo"}},
        {"Item { HelpView.topic : 'helpid_emb_canvas'; HelpView.hint: \"x\" }", {"helpid_emb_canvas"}},
        {"Item { HelpView.topic: vm.topic }", {}},
        {"A { HelpView.topic: \"a\" }\nB { HelpView.topic:\"\" }", {"a", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qml);
        EXPECT_EQ(TopicLiterals(QString::fromLatin1(c.qml)), c.topics);
    }
}

// Layouts name topics as text, so a misspelt one would only show as a help
// page that does not exist.
TEST(HelpViewId, EveryTopicLiteralInTheSourcesIsAMember) {
    int files = 0;
    for (const char* folder : {"/src", "/tools"}) {
        QDirIterator it(testing_support::SourcePath() + QString::fromLatin1(folder), {QStringLiteral("*.qml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            for (const QString& topic : TopicLiterals(QString::fromUtf8(file.readAll())))
                EXPECT_TRUE(HelpViewIds::FromName(topic))
                    << topic.toStdString() << " in " << file.fileName().toStdString();
        }
    }
    EXPECT_GT(files, 0);
}
