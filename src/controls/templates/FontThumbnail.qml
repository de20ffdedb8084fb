import QtQuick

// A selectable card for one font, drawn wholly by its controlTemplate
// (Templates.fontThumbnailTemplate or frameThumbnailTemplate). Its container
// sets selected; the card adds no gesture.
Item {
    id: control

    property url previewImageSource
    property string previewImage
    property string shortName
    property string sizeRange
    property string properties
    property bool selected: false
    property Component controlTemplate: null

    implicitWidth: host.implicitWidth
    implicitHeight: host.implicitHeight

    TemplateHost {
        id: host
        anchors.fill: parent
        templatedParent: control
        sourceComponent: control.controlTemplate
    }
}
