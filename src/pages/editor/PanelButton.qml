import QtQuick
import Stitchwork.Controls

// A panel's text button in the panel's button colours and caption style.
AppButton {
    height: 40
    styleClass: ["CancelButton"]
}
