import QtQuick
import Stitchwork.Shell
import Stitchwork.TestPages

Item {
    required property ProbeViewModel vm
    RegionHost {
        objectName: "regionHost"
        regionName: "CraftingMainRegion"
        anchors.fill: parent
        anchors.margins: 40
    }
}
