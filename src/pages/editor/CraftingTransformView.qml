import QtQuick

// The transform page of the element edit panels; its controls come later.
Item {
    property var vm
    objectName: "CraftingTransformView"
}
