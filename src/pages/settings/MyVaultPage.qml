import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The vault's web page on the panel background. Nothing supplies the vault's
// address, so its web view stays empty; the page is reached only by its name.
Rectangle {
    id: page
    color: Theme.PanelBackground

    WebPageHeader {
        id: header
        width: parent.width
        title: Tr.tr("emb_embroidery_new_page_label_vault")
        glyph: "\ue9ae"
        glyphFamily: Theme.FontIcons
        glyphColor: Theme.PrimaryColor
    }

    PageWebView {
        objectName: "vaultWebView"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
