import Stitchwork.Controls

// A frame carrying a border width that the frame's own border ignores.
AppFrame {
    property real borderWidth: 0

    styleKinds: ["FrameWithBorderWidth", "Frame"]
}
