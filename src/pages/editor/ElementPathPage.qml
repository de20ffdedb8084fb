import QtQuick

// The path tab's page: the path panel, which scrolls by itself.
Item {
    id: page
    property var vm
    property int measurementUnits: 0

    PathEditPanel {
        id: pathEditPanel
        objectName: "pathEditPanel"
        anchors.fill: page
        color: "transparent"
        vm: page.vm
        measurementUnits: page.measurementUnits
    }
}
