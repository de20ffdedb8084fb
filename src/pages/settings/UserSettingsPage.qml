import QtQuick
import QtQuick.Layouts
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// The signed-in account: its e-mail (empty until the record has come), Sign
// Out, and Edit Account Details, which opens the account's details page of the
// account web site in the browser.
Rectangle {
    id: page
    required property UserSettingsPageViewModel vm
    color: Theme.PageBackgroundColor

    OpenUrl {
        id: editAccount
        url: LayoutServices.accountPage("/en-us/my-account/#/my-account/my-details")
    }

    SettingsHeader {
        id: header
        width: parent.width
        title: Tr.tr("user_settings_title")
    }

    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: section.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: section
            objectName: "accountSection"
            y: 16
            width: parent.width
            height: column.implicitHeight + 32
            color: Theme.BackgroundColor

            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16

                AppLabel {
                    objectName: "accountHeading"
                    Layout.fillWidth: true
                    styleClass: ["LabelHeading2"]
                    text: Tr.tr("user_settings_account_subtitle")
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: email.implicitHeight + 32
                    radius: 8
                    color: Theme.PageBackgroundColor
                    AppLabel {
                        id: email
                        objectName: "emailLabel"
                        x: 16
                        y: 16
                        width: parent.width - 32
                        elide: Text.ElideRight
                        text: page.vm ? page.vm.Email : ""
                    }
                }
                AppButton {
                    objectName: "signOutButton"
                    Layout.fillWidth: true
                    text: Tr.tr("user_settings_sign_out")
                    onClicked: if (page.vm) page.vm.Logout.execute()
                }
                AppButton {
                    objectName: "editAccountButton"
                    Layout.fillWidth: true
                    styleClass: ["OutlineButton"]
                    text: Tr.tr("user_settings_edit_account")
                    onClicked: editAccount.open()
                }
            }
        }
    }
}
