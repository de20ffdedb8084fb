import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The load-mat step: how to load mat and material, as a picture of the cutter
// with the instruction under it, both in the vertical middle. The picture
// fits the width and the height the text leaves.
Item {
    id: view
    required property QtObject vm

    // The picture follows the view model's announced name; it is also taken
    // once when the view is made, since the dialog names it before its page exists.
    function showPicture() {
        const picture = StepPictures.imageSource(view.vm.Pictures.LoadMatImage)
        if (picture.set) {
            resourceImage.source = picture.source
            calculateImageControlHeight()
        }
    }
    function calculateImageControlHeight() {
        const height = StepPictures.loadMatImageHeight(grid.width, grid.height, 0, 0, 0, 0, label.height,
                                                       view.vm.Pictures.LoadMatImage)
        if (height !== undefined)
            resourceImage.height = Math.max(0, height)
    }

    onWidthChanged: calculateImageControlHeight()
    onHeightChanged: calculateImageControlHeight()
    Component.onCompleted: showPicture()

    // Changes arrive by name, as the view model announces them.
    Connections {
        target: view.vm.Pictures
        function onPropertyRaised(name) {
            if (name === "LoadMatImage")
                view.showPicture()
        }
    }

    Rectangle {
        id: grid
        objectName: "loadMatGrid"
        anchors.fill: parent
        color: Theme.EmbroideryPanelColor

        // Rows "*,Auto,Auto,*": the two star rows share what picture and text leave.
        Column {
            id: content
            width: grid.width
            y: Math.max(0, (grid.height - height) / 2)

            Image {
                id: resourceImage
                objectName: "resourceImage"
                width: grid.width
                height: 0
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
                cache: false
                HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_mat_graphic_mat_and_material"
            }
            AppLabel {
                id: label
                objectName: "loadMatText"
                width: grid.width
                padding: 32
                font.family: Theme.fontFamily("PoppinsLatinRegular")
                font.pixelSize: 18
                wrapMode: Text.WordWrap
                text: view.vm.Pictures.SendToCutterLoadMatText
                onHeightChanged: view.calculateImageControlHeight()
                HelpView.topic: "helpid_crafting_machine_send_to_cutting_machine_mat_label_load_mat"
            }
        }
    }
}
