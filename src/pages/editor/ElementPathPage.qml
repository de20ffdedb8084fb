import QtQuick

// The path tab's page: the path panel, which scrolls by itself when taller
// than the page.
Item {
    id: page
    property var vm
    property int measurementUnits: 0

    PathEditPanel {
        objectName: "pathEditPanel"
        anchors.fill: parent
        color: "transparent"
        vm: page.vm
        measurementUnits: page.measurementUnits
    }
}
