import Stitchwork.Controls

// The caption above a panel's input.
AppLabel {
    styleClass: ["LabelBody2"]
}
