import QtQuick
import QtQuick.Layouts
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// Signing in with the cloud account. Return in the e-mail entry trims it and
// does nothing else; Return in the password entry signs in. While a sign-in
// runs the entries, Sign In and Forgot are disabled; Sign Up stays usable.
// Bindings go through vm?.: the view model can go before the page does.
Item {
    id: page
    required property LoginPageViewModel vm

    // Shown, the e-mail box takes the keys: the address is typed at once.
    onVisibleChanged: if (visible) emailEntry.forceActiveFocus()
    Component.onCompleted: if (visible) emailEntry.forceActiveFocus()

    // On the account service's host, as the sign-in itself.
    OpenUrl {
        id: forgotPassword
    }

    AccountPageFrame {
        anchors.fill: parent

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            AppLabel {
                objectName: "loginTitle"
                Layout.fillWidth: true
                styleClass: ["LabelHeading1"]
                horizontalAlignment: Text.AlignHCenter
                color: Theme.AccentColor
                text: Tr.tr("login_title")
            }
            AppLabel {
                objectName: "loginIntro"
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                wrapMode: Text.WordWrap
                text: Tr.tr("login_intro")
            }
            AppEntry {
                id: emailEntry
                objectName: "emailEntry"
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                placeholderText: Tr.tr("email_address_hint")
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                text: page.vm?.Email ?? ""
                enabled: !(page.vm?.IsBusy ?? true)
                onTextEdited: if (page.vm) page.vm.Email = text
                onAccepted: page.vm?.EmailCompleted()
            }
            AppEntry {
                objectName: "passwordEntry"
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                placeholderText: Tr.tr("password_hint")
                echoMode: TextInput.Password
                text: page.vm?.Password ?? ""
                enabled: !(page.vm?.IsBusy ?? true)
                onTextEdited: if (page.vm) page.vm.Password = text
                onAccepted: if (page.vm && !page.vm.IsBusy) page.vm.Login()
            }
            AppButton {
                objectName: "signInButton"
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                text: Tr.tr("login_button")
                enabled: !(page.vm?.IsBusy ?? true)
                onClicked: page.vm?.Login()
            }
            // Forgot and Sign Up sit at the bottom of the card.
            Item {
                Layout.fillHeight: true
            }
            AppButton {
                objectName: "forgotPasswordButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                styleClass: ["OutlineButton"]
                text: Tr.tr("login_forgot_password")
                enabled: !(page.vm?.IsBusy ?? true)
                onClicked: {
                    forgotPassword.url = page.vm?.ForgotPasswordAddress() ?? "";
                    forgotPassword.open();
                }
            }
            AppButton {
                objectName: "signUpButton"
                Layout.fillWidth: true
                styleClass: ["OutlineButton"]
                text: Tr.tr("sign_up")
                onClicked: ControlServices.navigateTo("/RegisterAccountPage")
            }
        }
    }
}
