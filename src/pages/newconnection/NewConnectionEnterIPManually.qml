import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The cutter's address typed in four parts; Continue asks the view model to
// check that a cutter answers there.
Item {
    id: view
    required property NewConnectionViewModel vm

    component Dot: AppLabel {
        width: 8
        height: 40
        text: "."
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
    }

    // Shown, the first part takes the keys: an address can be typed at
    // once, Tab moving on from part to part.
    onVisibleChanged: if (visible) firstPart.takeFocus()
    Component.onCompleted: if (visible) firstPart.takeFocus()

    Column {
        id: column
        anchors.centerIn: parent
        width: 368
        spacing: 32

        NewConnectionHeading {
            objectName: "otherPlatfrom"
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_new_connection_label_enter_ip_manually")
            HelpView.topic: "helpid_new_connection_label_enter_ip_manually"
        }
        Row {
            id: addressRow
            objectName: "addressRow"
            width: parent.width
            height: 40
            spacing: 6
            readonly property real fieldWidth: (width - 3 * 8 - 6 * spacing) / 4

            NewConnectionAddressField {
                id: firstPart
                objectName: "ipPart1"
                width: addressRow.fieldWidth
                part: view.vm.IpAddressPartOne
                onEdited: (text) => view.vm.IpAddressPartOne = text
                HelpView.topic: "helpid_new_connection_enterry_ip_part1"
            }
            Dot {}
            NewConnectionAddressField {
                objectName: "ipPart2"
                width: addressRow.fieldWidth
                part: view.vm.IpAddressPartTwo
                onEdited: (text) => view.vm.IpAddressPartTwo = text
                HelpView.topic: "helpid_new_connection_enterry_ip_part2"
            }
            Dot {}
            NewConnectionAddressField {
                objectName: "ipPart3"
                width: addressRow.fieldWidth
                part: view.vm.IpAddressPartThree
                onEdited: (text) => view.vm.IpAddressPartThree = text
                HelpView.topic: "helpid_new_connection_enterry_ip_part3"
            }
            Dot {}
            NewConnectionAddressField {
                objectName: "ipPart4"
                width: addressRow.fieldWidth
                part: view.vm.IpAddressPartFour
                onEdited: (text) => view.vm.IpAddressPartFour = text
                HelpView.topic: "helpid_new_connection_enterry_ip_part4"
            }
        }
    }
}
