import QtQuick

// Step and repeat along the horizontal axis; every second copy mirrored left to right.
CraftingMultiplyAxisView {
    prefix: "horizontal"
    titleMember: "HorizontalRepeatsTitle"
    repeatsMember: "HorizontalRepeats"
    sizeMember: "HorizontalSize"
    mirrorMember: "HorizontalMirrorOn"
    mirrorGlyph: "\uE9A2"
    topics: ["helpid_crafting_machine_horizontal_multiply_sub_label_repeats",
             "helpid_crafting_machine_horizontal_multiply_repeats_control",
             "helpid_crafting_machine_horizontal_multiply_sub_label_size",
             "helpid_crafting_machine_horizontal_multiply_size_control",
             "helpid_crafting_machine_horizontal_multiply_mirror_image",
             "helpid_crafting_machine_horizontal_multiply_label_mirror",
             "helpid_crafting_machine_horizontal_multiply_switch_mirror"]
}
