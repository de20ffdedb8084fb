import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The first-start question: lengths in millimetres or in inches, then OK.
// It stays until OK is pressed (a tap beside it does not close it). The panel
// follows theme switches with its texts, so they stay readable.
AppFrame {
    id: dialog

    required property RequestDefaultsModalViewModel vm
    property bool closeOnBackdropTap: false
    readonly property bool helpMode: dialog.vm ? dialog.vm.IsInHelpMode : false

    padding: 24
    cornerRadius: 25
    borderColor: "transparent"
    backgroundColor: Theme.EmbroideryPanelColor

    component Choice: ToggleButtonItem {
        controlTemplate: Templates.radioButtonTemplate
        command: dialog.vm ? dialog.vm.SelectedMeasurementUnitCommand : null
    }

    Item {
        id: mainGrid
        implicitWidth: Math.max(header.implicitWidth, units.implicitWidth, 132)
        implicitHeight: units.y + units.implicitHeight + 32 + 44

        // Title centred between two 44 columns; the help button reaches 8
        // above and 8 right of its cell.
        Item {
            id: header
            width: mainGrid.width
            height: Math.max(44, title.implicitHeight)
            implicitWidth: 44 + title.implicitWidth + 44
            AppLabel {
                id: title
                objectName: "requestDefaultsTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                styleClass: ["LabelPanelHeading"]
                text: Tr.tr("request_defaults_modal_title")
                HelpView.topic: "helpid_request_defaults_modal_ok"
            }
            Rectangle {
                objectName: "requestDefaultsHelp"
                x: header.width - 44 + 8
                y: -8
                width: 44
                height: 44
                radius: 12
                color: dialog.vm ? dialog.vm.HelpButtonBackgroundColor : "transparent"
                HelpView.topic: "not_a_helpid_toggle_help_mode"
                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "\ue94b"
                    font.family: Theme.fontFamily(Theme.FontIcons)
                    font.pixelSize: 44
                    color: dialog.vm ? dialog.vm.HelpButtonIconColor : Theme.PrimaryTextColor
                }
                TapHandler { onTapped: if (dialog.vm) dialog.vm.ToggleHelpMode() }
            }
        }

        Column {
            id: units
            y: header.height + 32
            AppLabel {
                height: implicitHeight + 16
                styleClass: ["LabelPanelSubHeading"]
                text: Tr.tr("request_defaults_modal_select_measurement_units")
            }
            Column {
                spacing: 24
                // The marks follow the view model only (0 metric, 1 imperial).
                Choice {
                    objectName: "requestDefaultsMetric"
                    text: Tr.tr("request_defaults_modal_select_metric")
                    selected: dialog.vm ? dialog.vm.IsUnitMetricSelected : false
                    commandParameter: 0
                    HelpView.topic: "helpid_request_defaults_modal_select_metric"
                }
                Choice {
                    objectName: "requestDefaultsImperial"
                    text: Tr.tr("request_defaults_modal_select_imperial")
                    selected: dialog.vm ? dialog.vm.IsUnitImperialSelected : false
                    commandParameter: 1
                    HelpView.topic: "helpid_request_defaults_modal_select_imperial"
                }
            }
        }

        AppButton {
            objectName: "requestDefaultsOk"
            x: mainGrid.width - width
            y: mainGrid.height - height
            width: 132
            height: 44
            styleClass: ["OKButton"]
            text: Tr.tr("emb_btn_ok")
            HelpView.topic: "helpid_request_defaults_modal_ok"
            onClicked: if (dialog.vm) dialog.vm.OkButtonCommand.execute()
        }

        HelpView {
            anchors.fill: parent
            anchors.margins: -8
            searchElement: mainGrid
            isInHelpMode: dialog.helpMode
            helpCommand: dialog.vm ? dialog.vm.HelpCommandObject : null
        }
    }
}
