import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// A header and a web view that nothing gives an address: the page is reached
// only by its name.
Item {
    id: page

    WebPageHeader {
        id: header
        width: parent.width
        title: Tr.tr("emb_embroidery_new_page_label_settings")
        glyph: "\uf060"
        glyphFamily: Theme.FontAwesome
        glyphColor: Theme.PrimaryTextColor
    }

    PageWebView {
        objectName: "webView"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
