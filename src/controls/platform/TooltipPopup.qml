import QtQuick
import QtQuick.Controls
import Stitchwork.Shell

// The popup behind TooltipEffect: beside its parent item at the side given
// by position (Bottom 0, Right 1, Left 2, Top 3), in the theme's colours.
ToolTip {
    id: tip

    property int position: 0
    readonly property real gap: 4

    delay: 400
    x: position === 1 ? parent.width + gap : position === 2 ? -width - gap : (parent.width - width) / 2
    y: position === 0 ? parent.height + gap : position === 3 ? -height - gap : (parent.height - height) / 2

    contentItem: Text {
        text: tip.text
        font: Theme.font("PoppinsRegular", 12)
        color: Theme.PrimaryTextColor
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        color: Theme.BackgroundColor
        border.color: Theme.DividerColor
        radius: 4
    }
}
