import QtQuick
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls

// The opening step: connect the cutter by USB cable (while the bridge is
// there) or by Wi-Fi.
Item {
    id: view
    required property NewConnectionViewModel vm

    Column {
        anchors.centerIn: parent
        width: 368
        spacing: 32

        NewConnectionHeading {
            objectName: "desktopStartHeading"
            text: Tr.tr("crafting_new_connection_label_select_connection_method")
        }
        NewConnectionHeading {
            objectName: "desktopStartSubtitle"
            styleClass: ["LabelBody2"]
            text: Tr.tr("crafting_new_connection_label_which_method_to_choose_info")
            HelpView.topic: "helpid_new_connection_subtitle_setup_connection"
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            EmbIconTextButton {
                objectName: "usbButton"
                width: 256
                labelTextValue: Tr.tr("crafting_new_connection_button_usb_cable")
                labelStyleClassValue: ["LabelBody2"]
                fontIconsGlyph: "\uea41"
                fontIconsGlyphSize: 44
                isAvailable: view.vm.IsUsbAvailable
                enabled: view.vm.IsUsbAvailable
                onClicked: if (isAvailable) view.vm.NextPageCommand(NewConnectionViewModel.PlugInUSBCable)
                HelpView.topic: "helpid_new_connection_button_usb_cable"
            }
            EmbIconTextButton {
                objectName: "wifiButton"
                width: 256
                labelTextValue: Tr.tr("crafting_new_connection_button_wi_fi")
                labelStyleClassValue: ["LabelBody2"]
                fontIconsGlyph: "\uea42"
                fontIconsGlyphSize: 44
                onClicked: view.vm.NextPageCommand(NewConnectionViewModel.WifiStart)
                HelpView.topic: "helpid_new_connection_button_wifi"
            }
        }
    }
}
