import QtQuick
import QtQuick.Controls as QQC
import Stitchwork.Shell
import Stitchwork.Pages
import Stitchwork.Controls
import Stitchwork.Editor

// The insert-image wizard: the step's title and the help switch on top; the
// picture in its frame with the zoom buttons on the left half and the current
// step's panel on the right half; the help overlay over everything. The three
// step views are made once and only shown or hidden as the step changes.
Rectangle {
    id: page
    objectName: "InsertImageWizardPage"
    required property InsertImagePageViewModel vm
    readonly property int step: vm?.InsertImageWizardPageStep ?? -1

    color: Theme.PanelBackground
    focus: true
    // Escape goes one step back, as the step's Cancel or Back does.
    Keys.onEscapePressed: (event) => {
        page.vm?.CancelInsertImage()
        event.accepted = true
    }
    // Once placed in the window, so that it takes the focus from the page it covers.
    Component.onCompleted: Qt.callLater(() => page.forceActiveFocus())

    function shows(viewStep) {
        return Converters.selectedInsertImageWizardPage(page.step, viewStep)
    }

    // A zoom glyph on its tile; the 44 by 44 glyph takes the tap.
    component ZoomButton: Rectangle {
        id: zoom
        property string glyph
        property string glyphName
        property string topic
        signal tapped()
        width: 44
        height: 44
        radius: 12
        color: Theme.EmbroideryMenuButtonColor
        Text {
            objectName: zoom.glyphName
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: zoom.glyph
            font.family: Theme.fontFamily(Theme.FontIcons)
            font.pixelSize: 44
            color: Theme.PrimaryTextColor
            HelpView.topic: zoom.topic
            TapHandler { onTapped: zoom.tapped() }
        }
    }

    Item {
        id: mainGrid
        objectName: "mainGrid"
        anchors.fill: parent

        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: title.implicitHeight + 64
            AppLabel {
                id: title
                objectName: "title"
                x: 44
                y: 32
                width: parent.width - 88
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                styleClass: ["LabelPanelHeading"]
                text: page.vm?.InsertImageWizardHeader ?? ""
                HelpView.topic: page.vm?.InsertImageWizardHeaderHelpId ?? ""
            }
            HelpSwitch {
                objectName: "helpSwitch"
                glyphName: "helpGlyph"
                anchors { right: parent.right; top: parent.top; rightMargin: 8; topMargin: 8 }
                // The view model reads the theme's colours when asked: asked again on a theme switch.
                color: Theme.revision, page.vm?.HelpButtonBackgroundColor ?? "transparent"
                iconColor: Theme.revision, page.vm?.HelpButtonIconColor ?? Theme.PrimaryTextColor
                onToggled: page.vm?.ToggleHelpMode()
            }
        }

        Item {
            id: body
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

            Item {
                id: previewColumn
                x: 32
                width: body.width / 2 - 32
                height: body.height - 32

                Rectangle {
                    objectName: "previewFrame"
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: zoomBar.top
                              bottomMargin: 24 }
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.color("LightEmbroideryBorderColor", Theme.revision)
                    HelpView.topic: "helpid_crafting_machine_canvas_insert_image_preview"

                    Item {
                        id: gridForCanvasHelp
                        objectName: "gridForCanvasHelp"
                        anchors { fill: parent; margins: 1 }
                        clip: true

                        InsertImagePreviewItem {
                            id: preview
                            objectName: "canvasViewImage"
                            anchors.fill: parent
                            viewModel: page.vm
                            darkTheme: !Qt.colorEqual(Theme.PanelBackground,
                                                      Theme.color("LightPanelBackground", Theme.revision))
                            readonly property real density: Screen.devicePixelRatio

                            // Two fingers zoom about their middle, one finger or the mouse moves the
                            // picture; both only while the eyedropper is off.
                            PinchHandler {
                                id: pinch
                                objectName: "previewPinch"
                                target: null
                                property real lastScale: 1
                                onActiveChanged: lastScale = 1
                                onActiveScaleChanged: {
                                    if (!active || lastScale === 0)
                                        return
                                    const step = activeScale / lastScale
                                    lastScale = activeScale
                                    preview.ZoomPicture(step, centroid.position.x / preview.width,
                                                        centroid.position.y / preview.height)
                                }
                            }
                            DragHandler {
                                objectName: "previewDrag"
                                target: null
                                onActiveChanged: if (active) preview.MovePicture(true, 0, 0)
                                onTranslationChanged: if (active) preview.MovePicture(false, translation.x * preview.density,
                                                                                      translation.y * preview.density)
                            }
                            TapHandler {
                                objectName: "previewTap"
                                onTapped: preview.SelectColorOnTap()
                            }
                        }
                        // While the picture is read or drawn for the present zoom; it takes
                        // no input, so zoom and pan go on meanwhile. Its dot steps four
                        // times a second (each frame draws the whole window again), and on
                        // its own tile it shows over any picture.
                        QQC.BusyIndicator {
                            id: previewBusy
                            objectName: "previewBusy"
                            anchors.centerIn: parent
                            width: 48
                            height: 48
                            padding: 0
                            running: preview.busy
                            visible: running
                            property int lit: 0
                            background: Rectangle {
                                radius: 12
                                color: Theme.PanelBackground
                                opacity: 0.85
                            }
                            contentItem: Item {
                                Repeater {
                                    model: 8
                                    Rectangle {
                                        required property int index
                                        readonly property real turn: index * Math.PI / 4
                                        width: 6
                                        height: 6
                                        radius: 3
                                        x: previewBusy.width / 2 - 3 + 15 * Math.sin(turn)
                                        y: previewBusy.height / 2 - 3 - 15 * Math.cos(turn)
                                        color: Theme.PrimaryTextColor
                                        opacity: index === previewBusy.lit ? 1 : 0.3
                                    }
                                }
                            }
                            Timer {
                                interval: 250
                                repeat: true
                                running: previewBusy.running
                                onTriggered: previewBusy.lit = (previewBusy.lit + 1) % 8
                            }
                        }
                    }
                }

                Row {
                    id: zoomBar
                    objectName: "zoomBar"
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 }
                    spacing: 8
                    ZoomButton {
                        objectName: "zoomOut"
                        glyphName: "zoomOutGlyph"
                        glyph: "\ue9f5"
                        topic: "helpid_crafting_machine_canvas_insert_image_zoom_out"
                        onTapped: page.vm?.ZoomOutImage()
                    }
                    ZoomButton {
                        objectName: "zoomIn"
                        glyphName: "zoomInGlyph"
                        glyph: "\ue9f4"
                        topic: "helpid_crafting_machine_canvas_insert_image_zoom_in"
                        onTapped: page.vm?.ZoomInImage()
                    }
                    ZoomButton {
                        objectName: "zoomToFit"
                        glyphName: "zoomToFitGlyph"
                        glyph: "\ue9a7"
                        topic: "helpid_crafting_machine_canvas_insert_image_zoom_to_fit"
                        onTapped: page.vm?.ZoomToFitImage()
                    }
                }
            }

            Item {
                id: stepArea
                objectName: "stepArea"
                x: body.width / 2 + 32
                width: body.width / 2 - 64
                height: body.height

                InsertImageMainOptions {
                    objectName: "mainOptions"
                    anchors.fill: parent
                    vm: page.vm
                    visible: page.shows(UiEnums.InsertImageWizardPageStep.InsertImageOptions)
                }
                InsertImageRemoveBackgroundPage {
                    objectName: "removeBackgroundPage"
                    anchors.fill: parent
                    vm: page.vm
                    visible: page.shows(UiEnums.InsertImageWizardPageStep.InsertImageRemoveBackground)
                }
                InsertImageCreateCutBorderpage {
                    objectName: "cutBorderPage"
                    anchors.fill: parent
                    vm: page.vm
                    visible: page.shows(UiEnums.InsertImageWizardPageStep.InsertImagePrintAndCut)
                }
                // Tracing steps have no settings here: only the way out, or on.
                InsertImageButtonRow {
                    objectName: "pathsBar"
                    cancelName: "pathsCancel"
                    okName: "pathsOk"
                    visible: page.shows(UiEnums.InsertImageWizardPageStep.InsertImageCutToPaths)
                             || page.shows(UiEnums.InsertImageWizardPageStep.InsertImagePenToPaths)
                    okEnabled: page.vm?.OkButtonIsEnabled ?? false
                    cancelTopic: "helpid_insert_image_wizard_convert_cut_paths_page_cancel"
                    okTopic: "helpid_insert_image_wizard_convert_cut_paths_page_apply"
                    onCancelled: page.vm?.CancelInsertImage()
                    onConfirmed: page.vm?.ApplyInsertImage()
                }
            }
        }
    }

    HelpView {
        objectName: "helpOverlay"
        anchors.fill: parent
        searchElement: mainGrid
        isInHelpMode: page.vm?.IsInHelpMode ?? false
        helpCommand: page.vm?.HelpCommandObject ?? null
    }
}
