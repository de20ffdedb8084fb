import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The help page for a topic in a card over the current page, 500 wide and
// 160 lower than the window, with OK. Only the help page itself stays in the
// card; its links open in the desktop's browser. Without a web view on this
// system the help page opens in the browser straight away.
PopupPage {
    id: popup
    required property HelpButtonDialogViewModel vm

    AppFrame {
        id: mainFrame
        objectName: "mainFrame"
        anchors.centerIn: parent
        width: 500
        height: popup.height - 160
        padding: 0
        cornerRadius: 12
        styleKinds: ["Frame"]

        Item {
            id: webArea
            x: 32
            y: 32
            width: mainFrame.width - 64
            height: mainFrame.height - 44 - 8 - 32 - 24

            Loader {
                id: webLinkSource
                objectName: "webLinkSource"
                anchors.fill: parent
                active: popup.vm ? popup.vm.HasWebView : false
                source: "HelpWebView.qml"
                onLoaded: item.vm = Qt.binding(() => popup.vm)
            }
            AppLabel {
                objectName: "helpInBrowser"
                visible: !webLinkSource.active
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                text: popup.vm ? popup.vm.WebViewSource : ""
            }

            // The tester's line: the address last asked for.
            Rectangle {
                objectName: "debugStrip"
                visible: popup.vm ? popup.vm.IsDebugTextVisible : false
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                anchors.topMargin: 8
                width: parent.width
                height: Math.max(60, debugLabel.implicitHeight + 32)
                color: "#44FFFFFF"
                clip: true
                Flickable {
                    anchors.fill: parent
                    contentWidth: debugLabel.implicitWidth
                    contentHeight: debugLabel.implicitHeight + 32
                    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOn }
                    Text {
                        id: debugLabel
                        objectName: "debugText"
                        y: 16
                        font.family: Theme.fontFamily("PoppinsLatinRegular")
                        font.pixelSize: 12
                        lineHeight: 1.2
                        maximumLineCount: 3
                        color: "#BB000000"
                        text: popup.vm ? popup.vm.DebugText : ""
                    }
                }
            }
        }

        AppButton {
            objectName: "close"
            x: mainFrame.width - width - 32
            y: mainFrame.height - height - 8
            width: 102
            height: 44
            leftPadding: 5
            rightPadding: 5
            styleClass: ["OKButton"]
            text: Tr.tr("emb_btn_ok")
            onClicked: if (popup.vm) popup.vm.CloseHelpButtonDialog()
        }
    }

    // A tap beside the card closes the help page.
    TapHandler {
        onTapped: (point) => {
            const at = mainFrame.mapFromItem(popup, point.position);
            if (popup.vm && !mainFrame.contains(at))
                popup.vm.CloseHelpButtonDialog();
        }
    }

    readonly property string address: popup.vm ? popup.vm.WebViewSource : ""
    onAddressChanged: if (popup.vm && !popup.vm.HasWebView && address.length > 0) popup.vm.OpenInBrowser()
    Component.onCompleted: if (popup.vm && !popup.vm.HasWebView && address.length > 0) popup.vm.OpenInBrowser()
}
