import QtQuick

// The path tab's page: the path panel, scrolling when taller than the page.
Flickable {
    id: page
    property var vm
    property int measurementUnits: 0

    contentWidth: width
    contentHeight: pathEditPanel.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    PathEditPanel {
        id: pathEditPanel
        objectName: "pathEditPanel"
        width: page.width
        color: "transparent"
        vm: page.vm
        measurementUnits: page.measurementUnits
    }
}
