import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The licence terms: the licence's page of the help site in a web view under the header.
Rectangle {
    id: page
    required property LicensePageViewModel vm
    color: Theme.PageBackgroundColor

    SettingsHeader {
        id: header
        width: parent.width
        title: Tr.tr("license_title")
    }

    PageWebView {
        objectName: "licenseWebView"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        address: page.vm ? page.vm.Source : ""
    }
}
