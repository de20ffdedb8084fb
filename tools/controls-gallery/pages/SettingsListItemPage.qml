import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls

// Settings rows: with an icon, without one, and a long caption.
Column {
    width: 480

    SettingsListItem { width: parent.width; image: "\uf013"; text: "App settings"; controlTemplate: Templates.settingsListItem }
    SettingsListItem { width: parent.width; image: "\uf007"; text: "User settings"; controlTemplate: Templates.settingsListItem }
    SettingsListItem { width: parent.width; text: "About"; controlTemplate: Templates.settingsListItem }
    SettingsListItem { width: parent.width; image: "\uf05a"; text: "Licences of the libraries this application uses"
                       controlTemplate: Templates.settingsListItem }
}
