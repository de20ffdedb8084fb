import QtQuick
import QtQuick.Layouts
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The application's version with the update check, then the privacy policy
// (in the browser) and the licence page. Only the "Current Version" caption
// takes taps, not the version itself.
Rectangle {
    id: page
    required property AboutPageViewModel vm
    color: Theme.PageBackgroundColor

    OpenUrl {
        id: privacyPolicy
        url: LayoutServices.servicePage("/privacy-policy")
    }

    SettingsHeader {
        id: header
        width: parent.width
        title: Tr.tr("about_title")
    }

    Flickable {
        objectName: "aboutScroll"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 8
            y: 8
            width: parent.width - 16

            Rectangle {
                objectName: "versionPanel"
                width: content.width
                height: versionColumn.implicitHeight + 16
                color: Theme.PanelBackground

                ColumnLayout {
                    id: versionColumn
                    x: 16
                    y: 8
                    width: parent.width - 32
                    spacing: 16

                    RowLayout {
                        Layout.fillWidth: true
                        AppLabel {
                            objectName: "currentVersionCaption"
                            verticalAlignment: Text.AlignVCenter
                            text: Tr.tr("about_current_version")
                            TapHandler {
                                onTapped: if (page.vm) page.vm.CurrentVersionTapped.execute()
                            }
                        }
                        Item { Layout.fillWidth: true }
                        AppLabel {
                            objectName: "versionLabel"
                            verticalAlignment: Text.AlignVCenter
                            text: page.vm ? page.vm.VersionString : ""
                        }
                    }
                    EmbIconTextButton {
                        objectName: "checkForUpdates"
                        Layout.alignment: Qt.AlignRight
                        fontIconsGlyph: "\uea4f"
                        fontIconsGlyphSize: 44
                        labelTextValue: Tr.tr("crafting_about_check_for_updates")
                        command: page.vm ? page.vm.CheckUwpAppUpdateCommand : null
                    }
                }
            }

            SettingsListItem {
                objectName: "privacyPolicyRow"
                width: content.width
                text: Tr.tr("about_privacy_policy")
                controlTemplate: Templates.settingsListItem
                command: LayoutCommand { onExecuted: privacyPolicy.open() }
            }
            SettingsListItem {
                objectName: "licenseRow"
                width: content.width
                visible: true
                text: Tr.tr("about_license")
                controlTemplate: Templates.settingsListItem
                command: LayoutCommand { onExecuted: ControlServices.navigateTo("LicensePage") }
            }
        }
    }
}
