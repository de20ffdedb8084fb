#pragma once
// Glyphs of the application's icon font ("FontIcons") that code names; the
// font itself holds every code point of src/resources/fonts/icons/glyphs.tsv.
// A glyph converts to the one-character text a label shows (QString(glyph)).
#include <QChar>

#include <span>

#define STITCHWORK_FONT_ICONS(X) \
    X(Action_cut, 0xEA08) \
    X(Action_deboss, 0xEA39) \
    X(Action_engrave, 0xEA3A) \
    X(Action_guide, 0xEA11) \
    X(Action_pen, 0xEA0F) \
    X(Action_perforated_cut, 0xEA0E) \
    X(Action_print, 0xE9FF) \
    X(Action_score, 0xEA10) \
    X(Align_horizontal_center, 0xE964) \
    X(Align_horizontal_distribute, 0xE966) \
    X(Align_horizontal_left, 0xE963) \
    X(Align_horizontal_right, 0xE965) \
    X(Align_vertical_bottom, 0xE969) \
    X(Align_vertical_center, 0xE968) \
    X(Align_vertical_distribute, 0xE96A) \
    X(Align_vertical_top, 0xE967) \
    X(Arrow_left, 0xE9AE) \
    X(Attach, 0xEA1D) \
    X(Border_offset, 0xE9FB) \
    X(Chevron_left, 0xE930) \
    X(Chevron_right, 0xE931) \
    X(Crafting_app, 0xEA24) \
    X(Design_aligner_app, 0xE9ED) \
    X(Detach, 0xEA29) \
    X(Embroidery_design_app, 0xE9AC) \
    X(Filmstrip, 0xE932) \
    X(Filmstrip_hide, 0xEA46) \
    X(Filmstrip_lock, 0xEA47) \
    X(Filmstrip_protected, 0xEA49) \
    X(Filmstrip_show, 0xEA45) \
    X(Filmstrip_unlock, 0xEA48) \
    X(Grid, 0xE995) \
    X(Group, 0xE95F) \
    X(Groups, 0xE960) \
    X(Hide_pw, 0xEA3C) \
    X(Label_height, 0xE904) \
    X(Label_width, 0xE905) \
    X(Manage_machines, 0xEA3E) \
    X(Mat_12x12, 0xEA18) \
    X(Mat_24x12_landscape, 0xEA19) \
    X(Mat_24x12_portrait, 0xEA1A) \
    X(Mat_24x24, 0xEA1B) \
    X(Mat_none, 0xE90E) \
    X(Monitor_app, 0xE9EE) \
    X(Photo_design_app, 0xE9B5) \
    X(Qr_code_creatpr_app, 0xE9F1) \
    X(Radio_off, 0xE985) \
    X(Radio_on, 0xE986) \
    X(Rulers, 0xE9EF) \
    X(Show_pw, 0xEA40) \
    X(Swap, 0xE9BB) \
    X(Tab_image, 0xE9F6) \
    X(Tab_info, 0xE947) \
    X(Tab_lettering, 0xE9B9) \
    X(Tab_multiply_grid, 0xE9A3) \
    X(Tab_multiply_horizontal, 0xE9A1) \
    X(Tab_multiply_vertical, 0xE99F) \
    X(Tab_path, 0xEA28) \
    X(Tab_transform, 0xE91B) \
    X(Type_attached, 0xE9F7) \
    X(Type_group, 0xE939) \
    X(Type_image, 0xEA00) \
    X(Type_lettering, 0xE93A) \
    X(Type_path, 0xEA17) \
    X(Ungroup, 0xE961) \
    X(Update_firmware, 0xEA4F) \
    X(Usb, 0xEA41) \
    X(Warning, 0xEA53) \
    X(Wifi, 0xEA42)

namespace shell::FontIcons {

#define STITCHWORK_FONT_ICON_CONSTANT(name, code) inline constexpr QChar name{char16_t(code)};
STITCHWORK_FONT_ICONS(STITCHWORK_FONT_ICON_CONSTANT)
#undef STITCHWORK_FONT_ICON_CONSTANT

struct Named {
    const char* name;
    QChar glyph;
};

// Every constant above, by name.
std::span<const Named> All();

} // namespace shell::FontIcons
