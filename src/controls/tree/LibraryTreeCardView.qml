import Stitchwork.Controls

// One row of the category tree: the album row without the type glyph, the
// title set 5 in from the frame's edges.
TreeCardView {
    showsTypeGlyph: false
    titleMargin: 5
}
