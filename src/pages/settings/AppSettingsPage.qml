import QtQuick
import QtQuick.Layouts
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The measurement unit: one "Units" row with the radio choices mm and inch,
// which follow the stored unit; a choice takes effect at once.
Rectangle {
    id: page
    required property AppSettingsPageViewModel vm
    color: Theme.PageBackgroundColor

    SettingsHeader {
        id: header
        width: parent.width
        title: Tr.tr("app_settings_title")
    }

    Rectangle {
        objectName: "unitsRow"
        y: header.height + 16
        width: parent.width
        height: 56
        color: Theme.BackgroundColor

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 0

            AppLabel {
                objectName: "unitsLabel"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: Tr.tr("app_settings_units")
            }
            ToggleButtonItem {
                objectName: "mmChoice"
                Layout.preferredWidth: 128
                Layout.alignment: Qt.AlignVCenter
                text: Tr.tr("mm")
                selected: page.vm ? page.vm.UseMm : false
                command: page.vm ? page.vm.UseMeasurementUnitsCommand : null
                commandParameter: "mm"
                controlTemplate: Templates.radioButtonTemplate
            }
            ToggleButtonItem {
                objectName: "inchChoice"
                Layout.preferredWidth: 128
                Layout.alignment: Qt.AlignVCenter
                text: Tr.tr("common_inch_word")
                selected: page.vm ? page.vm.UseInch : false
                command: page.vm ? page.vm.UseMeasurementUnitsCommand : null
                commandParameter: "inch"
                controlTemplate: Templates.radioButtonTemplate
            }
        }
    }
}
