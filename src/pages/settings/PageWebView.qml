import QtQuick
import Stitchwork.Shell

// A page's web view: it shows `address` and only that; a link to another web
// address opens in the desktop's browser, anything else goes nowhere. On a
// system without the web engine the area stays empty.
Item {
    id: root
    property string address

    Loader {
        objectName: "webEngineLoader"
        anchors.fill: parent
        active: LayoutServices.hasWebView
        source: "PageWebEngineView.qml"
        onLoaded: item.address = Qt.binding(() => root.address)
    }
}
