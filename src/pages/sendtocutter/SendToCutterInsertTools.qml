import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The insert-tools step: what goes into the left and the right tool holder
// (texts and pictures), force and speed of the pen and of the right-hand
// tool, and whether cutting starts right after sending. Pictures change on
// the view model's announcements; their heights on the view's size.
Item {
    id: view
    required property QtObject vm

    function showLeftPicture() {
        if (tinted.make(view.vm.Pictures)) {
            leftImage.source = tinted.source
            return
        }
        const picture = StepPictures.imageSource(view.vm.Pictures.LeftToolImage)
        if (picture.set)
            leftImage.source = picture.source
    }
    function showRightPicture() {
        const picture = StepPictures.imageSource(view.vm.Pictures.RightToolImage)
        if (picture.set)
            rightImage.source = picture.source
    }
    function sizePictures() {
        const left = StepPictures.insertToolsImageHeight(view.width, view.height, view.vm.Pictures.LeftToolImage)
        if (left !== undefined)
            leftImage.height = Math.max(0, left)
        const right = StepPictures.insertToolsImageHeight(view.width, view.height, view.vm.Pictures.RightToolImage)
        if (right !== undefined)
            rightImage.height = Math.max(0, right)
    }

    onWidthChanged: sizePictures()
    onHeightChanged: sizePictures()
    // The dialog names the first pass's pictures before its page exists.
    Component.onCompleted: {
        showLeftPicture()
        showRightPicture()
    }

    LeftPenPicture { id: tinted }

    // Changes arrive by name, as the view model announces them.
    Connections {
        target: view.vm.Pictures
        function onPropertyRaised(name) {
            if (name === "LeftToolImage" || name === "LeftToolColor")
                view.showLeftPicture()
            if (name === "RightToolImage")
                view.showRightPicture()
        }
    }

    component SettingLabel: AppLabel {
        styleClass: ["LabelHeading2"]
        width: Math.max(120, implicitWidth)
        height: 44
        verticalAlignment: Text.AlignVCenter
    }
    component SettingInput: NumericControl {
        width: 178
        height: 44
        precision: 0
    }

    Flickable {
        id: scroller
        objectName: "insertToolsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, main.height)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // Rows "Auto,Auto,Auto,Auto" 32 apart, in the vertical middle; the
        // start option sits in a fifth row after an empty fourth.
        Column {
            id: main
            objectName: "insertToolsMain"
            width: scroller.width
            y: Math.max(0, (scroller.height - height) / 2)
            spacing: 32

            Item {
                width: main.width
                height: Math.max(leftText.height, rightText.height)
                AppLabel {
                    id: leftText
                    objectName: "leftToolText"
                    width: parent.width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily("PoppinsRegular")
                    font.pixelSize: 18
                    wrapMode: Text.WordWrap
                    text: view.vm.Pictures.LeftToolAttachmentText
                    HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_label_info_tools_left"
                }
                AppLabel {
                    id: rightText
                    objectName: "rightToolText"
                    x: parent.width / 2
                    width: parent.width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily("PoppinsRegular")
                    font.pixelSize: 18
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignRight
                    text: view.vm.Pictures.RightToolAttachmentText
                    HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_label_info_tools_right"
                }
            }

            Item {
                objectName: "toolPictures"
                width: main.width
                height: Math.max(leftImage.height, rightImage.height)
                Image {
                    id: leftImage
                    objectName: "leftImage"
                    anchors.right: parent.horizontalCenter
                    width: Math.min(parent.width / 2, height * (implicitHeight > 0 ? implicitWidth / implicitHeight : 7 / 6))
                    height: 0
                    fillMode: Image.PreserveAspectFit
                    horizontalAlignment: Image.AlignRight
                    cache: false
                    HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_graphic_insert_pen"
                }
                Image {
                    id: rightImage
                    objectName: "rightImage"
                    anchors.left: parent.horizontalCenter
                    width: Math.min(parent.width / 2, height * (implicitHeight > 0 ? implicitWidth / implicitHeight : 7 / 6))
                    height: 0
                    fillMode: Image.PreserveAspectFit
                    horizontalAlignment: Image.AlignLeft
                    cache: false
                    HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_graphic_tool_holder"
                }
            }

            // Pen settings at the left edge, tool settings at the right, side by side.
            Item {
                objectName: "settingsRow"
                width: main.width
                height: Math.max(penSettings.visible ? penSettings.height : 0,
                                 toolSettings.visible ? toolSettings.height : 0)
                Column {
                    id: penSettings
                    objectName: "penSettings"
                    x: 32
                    spacing: 32
                    visible: view.vm.VisibiltySpeedForcePen
                    Row {
                        spacing: 16
                        SettingLabel {
                            text: Tr.tr("crafting_send_cutter_label_force")
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_label_force"
                        }
                        SettingInput {
                            objectName: "penForce"
                            controlType: "Force"
                            minimumValue: view.vm.MinimumForcePen
                            maximumValue: view.vm.MaximumForcePen
                            value: view.vm.ForcePen
                            onValueCommitted: view.vm.ForcePen = Math.round(value)
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_control_force"
                        }
                    }
                    Row {
                        spacing: 16
                        SettingLabel {
                            text: Tr.tr("crafting_send_cutter_label_speed")
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_label_speed"
                        }
                        SettingInput {
                            objectName: "penSpeed"
                            controlType: "Speed"
                            minimumValue: view.vm.MinimumSpeedPen
                            maximumValue: view.vm.MaximumSpeedPen
                            value: view.vm.SpeedPen
                            onValueCommitted: view.vm.SpeedPen = Math.round(value)
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_control_speed"
                        }
                    }
                }
                Column {
                    id: toolSettings
                    objectName: "toolSettings"
                    x: parent.width - width - 32
                    spacing: 32
                    visible: view.vm.VisibiltySpeedForceBlade
                    Row {
                        spacing: 16
                        SettingLabel {
                            text: Tr.tr("crafting_send_cutter_label_force")
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_label_force"
                        }
                        SettingInput {
                            objectName: "toolForce"
                            controlType: "Force"
                            minimumValue: view.vm.MinimumForce
                            maximumValue: view.vm.MaximumForce
                            value: view.vm.CuttingForce
                            onValueCommitted: view.vm.CuttingForce = Math.round(value)
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_control_force"
                        }
                    }
                    Row {
                        spacing: 16
                        SettingLabel {
                            text: Tr.tr("crafting_send_cutter_label_speed")
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_label_speed"
                        }
                        SettingInput {
                            objectName: "toolSpeed"
                            controlType: "Speed"
                            enabled: view.vm.IsNumericEnabled
                            minimumValue: view.vm.MinimumSpeed
                            maximumValue: view.vm.MaximumSpeed
                            value: view.vm.CuttingSpeed
                            onValueCommitted: view.vm.CuttingSpeed = Math.round(value)
                            HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_control_speed"
                        }
                    }
                }
            }

            // The empty fourth row.
            Item { width: 1; height: 0 }

            Row {
                objectName: "startOption"
                spacing: 8
                topPadding: -8
                HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_checkbox_start_cutting"
                CheckButtonItem {
                    objectName: "startAfterSending"
                    controlTemplate: Templates.checkButtonTemplate
                    command: view.vm.ToggleStartCuttingAfterSending
                    text: Tr.tr("crafting_send_cutter_label_start_cutting_after_sending")
                    selected: view.vm.IsStartCuttingAfterSending
                }
            }
        }
    }
}
