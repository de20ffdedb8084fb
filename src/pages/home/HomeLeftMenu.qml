import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The home panel's wide presentation: the header with the title and the
// collapse icon, the "Load" section with its three sources and the "App
// Settings" section. Entries show their item's colours across their width.
Item {
    id: menu
    required property CraftingMachineHomePageViewModel vm

    objectName: "homeLeftMenu"
    width: 256

    // The section headings take fixed colours per theme, not a theme key.
    readonly property bool darkTheme: Qt.colorEqual(Theme.EmbroideryPanelColor,
                                                    Theme.color("DarkEmbroideryPanelColor", Theme.revision))
    readonly property color headingColor: darkTheme ? "white" : "#121212"

    // One labelled entry: the glyph in a 44-wide cell, then the text.
    component MenuEntry: Rectangle {
        id: entry
        required property CraftingMachineHomePageViewModel vm
        required property int index
        required property string textKey
        readonly property var item: vm.TopLeftBarItemSource.at(index)

        objectName: "menu_" + item.ItemClassID
        width: parent ? parent.width : 0
        height: 44
        radius: 12
        color: item.IconBackgroundColor
        enabled: item.IsEnabled

        HomeGlyph {
            item: entry.item
            color: entry.item.IconColor
        }
        AppLabel {
            objectName: "entryText"
            x: 44 + 16
            width: entry.width - x
            height: 44
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: Theme.fontFamily("PoppinsRegular")
            font.weight: Theme.fontWeight("PoppinsRegular")
            font.pixelSize: 14
            color: entry.item.IconColor
            text: Tr.tr(entry.textKey)
        }
        MouseArea {
            anchors.fill: parent
            onClicked: entry.vm.TopLeftBarSelectedCommand(entry.item)
        }
    }

    component Heading: AppLabel {
        font.family: Theme.fontFamily("PoppinsSemiBold")
        font.weight: Theme.fontWeight("PoppinsSemiBold")
        font.pixelSize: 16
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Row 0: the header. Its icons keep the highlight colour and ignore the
    // items' state; only the collapse cell reacts to taps.
    Item {
        id: header
        width: parent.width
        height: 44
        HomeGlyph {
            objectName: "menu_Home"
            item: menu.vm.TopLeftBarItemSource.at(1)
            color: Theme.EmbroideryHighlightColor
        }
        AppLabel {
            objectName: "menuTitle"
            x: 44 + 16
            width: parent.width - 2 * (44 + 16)
            height: 44
            styleClass: ["LabelPanelHeadingT"]
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: Tr.tr("common_label_home")
        }
        Item {
            id: collapse
            readonly property var item: menu.vm.TopLeftBarItemSource.at(7)
            objectName: "menu_MenuCollapse"
            x: parent.width - 44
            width: 44
            height: 44
            HomeGlyph {
                item: collapse.item
                color: Theme.EmbroideryHighlightColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: menu.vm.TopLeftBarSelectedCommand(collapse.item)
            }
        }
    }

    // Row 1: "Load", 48 below the header; its first entry 8 into a 52-high row.
    Column {
        id: load
        objectName: "menuLoadSection"
        y: header.height + 48
        width: parent.width
        spacing: 8
        Heading {
            objectName: "menuHeadingLoad"
            width: parent.width
            height: 24
            color: menu.headingColor
            text: Tr.tr("crafting_project_home_panel_label_load")
        }
        Item {
            width: parent.width
            height: 52
            MenuEntry { vm: menu.vm; index: 3; textKey: "crafting_project_home_panel_label_from_device"; y: 8 }
        }
        MenuEntry { vm: menu.vm; index: 4; textKey: "crafting_project_home_panel_label_from_vault" }
        MenuEntry { vm: menu.vm; index: 5; textKey: "crafting_project_home_panel_label_from_library" }
    }

    // Row 2: "App Settings" right below the load section.
    Column {
        objectName: "menuSettingsSection"
        y: load.y + load.height
        width: parent.width
        spacing: 8
        Heading {
            objectName: "menuHeadingSettings"
            width: parent.width
            topPadding: 20
            bottomPadding: 20
            color: menu.headingColor
            text: Tr.tr("app_settings_title")
        }
        MenuEntry { vm: menu.vm; index: 8; textKey: "app_settings_title" }
    }
}
