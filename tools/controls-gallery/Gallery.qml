import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The gallery window: a bar with the pages and the theme and language
// switches, and the chosen page below it.
Window {
    id: root
    width: 1280
    height: 800
    color: Theme.PageBackgroundColor
    title: "Stitchwork controls gallery"

    Rectangle {
        id: bar
        width: parent.width
        height: 56
        color: Theme.BackgroundColor

        // The pages scroll sideways when they outgrow the bar.
        Flickable {
            x: 12
            width: switches.x - 24
            height: parent.height
            contentWidth: pageButtons.width
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: pageButtons
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter

                Repeater {
                    model: gallery.pages
                    delegate: Button {
                        required property string modelData
                        objectName: "page-" + modelData
                        text: modelData
                        highlighted: gallery.page === modelData
                        onClicked: gallery.page = modelData
                    }
                }
            }
        }

        Row {
            id: switches
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Button {
                objectName: "themeSwitch"
                text: gallery.dark ? "Light" : "Dark"
                onClicked: gallery.setTheme(!gallery.dark)
            }
            Button {
                // Each press shows the next language.
                readonly property var languages: ["en", "de", "fr", "es", "it", "nl", "da", "sv", "nb", "fi", "ru",
                                                  "tr", "zh"]
                property int current: Math.max(0, languages.indexOf(Localisation.language))
                objectName: "languageSwitch"
                text: "Language: " + languages[current]
                onClicked: {
                    current = (current + 1) % languages.length
                    gallery.setLanguage(languages[current])
                }
            }
        }
    }

    Loader {
        objectName: "page"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        source: "pages/" + gallery.page + "Page.qml"
    }
}
