pragma Singleton
import QtQuick

// The shared control templates under the application's template keys (the
// key "TabButtonItemTemplate" is tabButtonItemTemplate). A control builds its
// own tree from one: controlTemplate: Templates.checkButtonTemplate.
// Loaded by address: the templates import this module, whose singletons
// every importing file loads first, so naming them here would be a cycle.
QtObject {
    readonly property Component settingsListItem: Qt.createComponent("SettingsListItemTemplate.qml")
    readonly property Component tabButtonItemTemplate: Qt.createComponent("TabButtonItemTemplate.qml")
    readonly property Component checkButtonTemplate: Qt.createComponent("CheckButtonTemplate.qml")
    readonly property Component radioButtonTemplate: Qt.createComponent("RadioButtonTemplate.qml")
    readonly property Component textTabButtonTemplate: Qt.createComponent("TextTabButtonTemplate.qml")
    readonly property Component frameRadioButtonTemplate: Qt.createComponent("FrameRadioButtonTemplate.qml")
    readonly property Component tabButtonTemplate: Qt.createComponent("TabButtonTemplate.qml")
    readonly property Component fontThumbnailTemplate: Qt.createComponent("FontThumbnailTemplate.qml")
    readonly property Component frameThumbnailTemplate: Qt.createComponent("FrameThumbnailTemplate.qml")
}
