import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// The settings hub: User Settings, App Settings, the Quick Start Guide (only
// while the remote configuration's "show_quickstart" reads true when the page
// is built) and About. The introduction's row is not offered on this desktop.
Rectangle {
    id: page
    color: Theme.PageBackgroundColor

    readonly property bool quickStartShown: LayoutServices.remoteConfigEnabled("show_quickstart")

    OpenUrl {
        id: quickStart
        url: LayoutServices.servicePage("/knowledge-center")
    }

    SettingsHeader {
        id: header
        width: parent.width
        title: Tr.tr("settings_title")
    }

    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: rows.height + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: rows
            y: 8
            width: parent.width

            SettingsListItem {
                objectName: "userSettingsRow"
                width: rows.width
                image: "\uf007"
                text: Tr.tr("user_settings_title")
                controlTemplate: Templates.settingsListItem
                command: LayoutCommand { onExecuted: ControlServices.navigateTo("UserSettingsPage") }
            }
            SettingsListItem {
                objectName: "appSettingsRow"
                width: rows.width
                image: "\uf013"
                text: Tr.tr("app_settings_title")
                controlTemplate: Templates.settingsListItem
                command: LayoutCommand { onExecuted: ControlServices.navigateTo("AppSettingsPage") }
            }
            SettingsListItem {
                objectName: "quickStartRow"
                width: rows.width
                visible: page.quickStartShown
                image: "\uf059"
                text: Tr.tr("settings_quick_start")
                controlTemplate: Templates.settingsListItem
                command: LayoutCommand { onExecuted: quickStart.open() }
            }
            SettingsListItem {
                objectName: "aboutRow"
                width: rows.width
                image: "\uf05a"
                text: Tr.tr("about_title")
                controlTemplate: Templates.settingsListItem
                command: LayoutCommand { onExecuted: ControlServices.navigateTo("AboutPage") }
            }
        }
    }
}
