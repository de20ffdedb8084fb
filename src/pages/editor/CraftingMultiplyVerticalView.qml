import QtQuick

// Step and repeat along the vertical axis; every second copy mirrored upside down.
CraftingMultiplyAxisView {
    prefix: "vertical"
    titleMember: "VerticalRepeatsTitle"
    repeatsMember: "VerticalRepeats"
    sizeMember: "VerticalSize"
    mirrorMember: "VerticalMirrorOn"
    mirrorGlyph: "\uE9A0"
    topics: ["helpid_crafting_machine_vertical_multiply_panel_label_Repeats",
             "helpid_crafting_machine_vertical_multiply_panel_Repeats_control",
             "helpid_crafting_machine_vertical_multiply_panel_label_size",
             "helpid_crafting_machine_vertical_multiply_panel_size_control",
             "helpid_crafting_machine_vertical_multiply_panel_mirror_image",
             "helpid_crafting_machine_vertical_multiply_panel_label_mirror",
             "helpid_crafting_machine_vertical_multiply_panel_mirror_switch"]
}
