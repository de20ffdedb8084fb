import Stitchwork.Controls

// A frame with square corners; its four corner radii (top left, top right,
// bottom left, bottom right) are stored only.
AppFrame {
    property var cornerRadii: [0, 0, 0, 0]

    styleKinds: ["FrameWithCustomCorners", "Frame"]
    cornerRadius: 0
}
