import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The first page without a saved session: the logo on top and Sign Up and
// Sign In at the bottom; opened from the settings page, Close instead. The
// intro items stay data on the desktop: no carousel is shown between them.
Item {
    id: page
    required property AppIntroPageViewModel vm

    // The button texts and the logo are fixed when the page is built.
    readonly property string logoName: vm.LspLogoSvgForTheme

    Rectangle {
        anchors.fill: parent
        color: Theme.PageBackgroundColor
    }

    Image {
        id: lspLogoImage
        objectName: "lspLogoImage"
        x: 16
        y: 8
        width: parent.width - 32
        height: 72 - 16
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        sourceSize.height: height
        source: page.logoName
        cache: false
    }

    // The carousel's row: empty on the desktop.
    Item {
        objectName: "carouselRow"
        anchors.top: parent.top
        anchors.topMargin: 72
        anchors.bottom: buttons.top
        width: parent.width
    }

    Column {
        id: buttons
        objectName: "buttonArea"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        padding: 16
        spacing: 8

        Column {
            objectName: "signInChoice"
            visible: !page.vm.ShowNavigation
            width: parent.width - 32
            spacing: 8

            AppButton {
                objectName: "signUpButton"
                width: parent.width
                text: Tr.tr("sign_up")
                onClicked: ControlServices.navigateTo("/RegisterAccountPage")
            }
            AppButton {
                objectName: "signInButton"
                width: parent.width
                styleClass: ["OutlineButton"]
                text: Tr.tr("sign_in")
                onClicked: ControlServices.navigateTo("/LoginPage")
            }
        }
        AppButton {
            objectName: "closeButton"
            visible: page.vm.ShowNavigation
            width: parent.width - 32
            text: Tr.tr("close_button")
            onClicked: ControlServices.goBack()
        }
    }
}
