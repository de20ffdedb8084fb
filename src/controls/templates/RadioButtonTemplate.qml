import QtQuick
import Stitchwork.Shell

// "RadioButtonTemplate": a circle glyph (U+E985, selected U+E986) and a
// "LabelBody2" caption, both "EmbroideryHighlightColor" while selected.
GlyphRowTemplate {
    glyphWidth: 32
    plainGlyph: "\ue985"
    selectedGlyph: "\ue986"
    selectedGlyphColor: Theme.EmbroideryHighlightColor
    captionStyleClass: ["LabelBody2"]
    selectedCaptionColor: Theme.EmbroideryHighlightColor
}
