pragma Singleton
import QtQuick

// The shared control templates under the application's template keys (the
// key "TabButtonItemTemplate" is tabButtonItemTemplate). A control builds its
// own tree from one: controlTemplate: Templates.checkButtonTemplate.
// Loaded by address: the templates import this module, whose singletons
// every importing file loads first, so naming them here would be a cycle.
// The singleton is each component's parent: a component without one belongs
// to the script engine, whose collector frees it while pages still need it.
QtObject {
    id: templates
    readonly property Component settingsListItem: Qt.createComponent("SettingsListItemTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component tabButtonItemTemplate: Qt.createComponent("TabButtonItemTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component checkButtonTemplate: Qt.createComponent("CheckButtonTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component radioButtonTemplate: Qt.createComponent("RadioButtonTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component textTabButtonTemplate: Qt.createComponent("TextTabButtonTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component frameRadioButtonTemplate: Qt.createComponent("FrameRadioButtonTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component tabButtonTemplate: Qt.createComponent("TabButtonTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component fontThumbnailTemplate: Qt.createComponent("FontThumbnailTemplate.qml", Component.PreferSynchronous, templates)
    readonly property Component frameThumbnailTemplate: Qt.createComponent("FrameThumbnailTemplate.qml", Component.PreferSynchronous, templates)
}
