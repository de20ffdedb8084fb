import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor

// The first-start question: lengths in millimetres or in inches, then OK.
// It stays until OK is pressed (a tap beside it does not close it).
Rectangle {
    id: dialog
    required property RequestDefaultsModalViewModel vm
    property bool closeOnBackdropTap: false
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 48
    radius: 16
    color: Theme.PanelBackground

    Column {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 16

        Item {
            width: column.width
            height: 32
            AppLabel {
                objectName: "requestDefaultsTitle"
                anchors.verticalCenter: parent.verticalCenter
                styleClass: ["FramesSubHeading"]
                text: Tr.tr("request_defaults_modal_title")
            }
            PopupHelpToggle {
                objectName: "requestDefaultsHelp"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                color: dialog.vm.HelpButtonBackgroundColor
                iconColor: dialog.vm.HelpButtonIconColor
                onToggled: dialog.vm.ToggleHelpMode()
            }
        }
        AppLabel {
            text: Tr.tr("request_defaults_modal_select_measurement_units")
            font.pixelSize: 15
        }
        // Checked states follow the view model (the buttons do not check
        // themselves); the numbers are the units' (0 metric, 1 imperial).
        AppRadioButton {
            objectName: "requestDefaultsMetric"
            text: Tr.tr("request_defaults_modal_select_metric")
            checkable: false
            checked: dialog.vm.IsUnitMetricSelected
            onClicked: dialog.vm.SelectedMeasurementUnitCommand.execute(0)
        }
        AppRadioButton {
            objectName: "requestDefaultsImperial"
            text: Tr.tr("request_defaults_modal_select_imperial")
            checkable: false
            checked: dialog.vm.IsUnitImperialSelected
            onClicked: dialog.vm.SelectedMeasurementUnitCommand.execute(1)
        }
        AppButton {
            objectName: "requestDefaultsOk"
            anchors.right: parent.right
            text: Tr.tr("ok_button")
            onClicked: dialog.vm.OkButtonCommand.execute()
        }
    }
}
