import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Pages

// Creating a cloud account: five fields, the terms agreement and Sign Up,
// and the way back to signing in. The page only shows the view model's state:
// Return in an entry does nothing, a tap on the agreement text offers the
// legal documents (also while busy), and only the box changes the agreement.
Item {
    id: page
    required property RegisterAccountPageViewModel vm

    AccountPageFrame {
        anchors.fill: parent
        cardPadding: 16

        Flickable {
            id: scroller
            objectName: "registerScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: form.height
            boundsBehavior: Flickable.StopAtBounds
            // Drawn while the form is taller than the card: the last buttons lie below.
            ScrollBar.vertical: ScrollBar { policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

            Column {
                id: form
                width: scroller.width
                spacing: 16

                AppLabel {
                    objectName: "registerTitle"
                    width: parent.width
                    styleClass: ["LabelHeading1"]
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.AccentColor
                    text: Tr.tr("sign_up")
                }
                AppLabel {
                    objectName: "registerIntro"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Tr.tr("register_account_intro")
                }
                AppLabel {
                    objectName: "registerAllRequired"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Tr.tr("register_account_all_fields_required")
                }
                AccountField {
                    name: "firstName"
                    width: parent.width
                    placeholderText: Tr.tr("register_account_first_name")
                    value: page.vm.FirstName
                    errorText: page.vm.FirstNameError
                    enabled: !page.vm.IsBusy
                    onEdited: text => page.vm.FirstName = text
                }
                AccountField {
                    name: "lastName"
                    width: parent.width
                    placeholderText: Tr.tr("register_account_last_name")
                    value: page.vm.LastName
                    errorText: page.vm.LastNameError
                    enabled: !page.vm.IsBusy
                    onEdited: text => page.vm.LastName = text
                }
                AccountField {
                    name: "email"
                    width: parent.width
                    placeholderText: Tr.tr("register_email")
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    value: page.vm.Email
                    errorText: page.vm.EmailError
                    enabled: !page.vm.IsBusy
                    onEdited: text => page.vm.Email = text
                }
                AccountField {
                    name: "password"
                    width: parent.width
                    placeholderText: Tr.tr("register_account_password")
                    echoMode: TextInput.Password
                    hintText: Tr.tr("register_password_requirements_new")
                    value: page.vm.Password
                    errorText: page.vm.PasswordError
                    enabled: !page.vm.IsBusy
                    onEdited: text => page.vm.Password = text
                }
                AccountField {
                    name: "confirmPassword"
                    width: parent.width
                    placeholderText: Tr.tr("register_confirm_password")
                    echoMode: TextInput.Password
                    value: page.vm.ConfirmPassword
                    errorText: page.vm.ConfirmPasswordError
                    enabled: !page.vm.IsBusy
                    onEdited: text => page.vm.ConfirmPassword = text
                }
                Item {
                    objectName: "termsGrid"
                    width: parent.width
                    height: Math.max(termsBox.height, termsLabel.height) + (termsError.visible ? termsError.height : 0)

                    TermsCheckBox {
                        id: termsBox
                        objectName: "termsCheckBox"
                        width: 40
                        anchors.verticalCenter: termsLabel.verticalCenter
                        checked: page.vm.IsConfirmed
                        enabled: !page.vm.IsBusy
                        onToggled: page.vm.IsConfirmed = checked
                    }
                    AppLabel {
                        id: termsLabel
                        objectName: "termsLabel"
                        x: 40
                        width: parent.width - 40
                        wrapMode: Text.WordWrap
                        textFormat: Text.StyledText
                        text: Tr.tr("register_account_disclaimer")
                        // Taps reach it while busy too: reading the documents changes nothing.
                        TapHandler {
                            onTapped: page.vm.ShowTerms()
                        }
                    }
                    AppLabel {
                        id: termsError
                        objectName: "termsError"
                        y: Math.max(termsBox.height, termsLabel.height)
                        width: parent.width
                        visible: Converters.isNotNullOrEmpty(page.vm.ConfirmTermsError)
                        styleClass: ["LabelValidationError"]
                        wrapMode: Text.WordWrap
                        text: page.vm.ConfirmTermsError
                    }
                }
                AppButton {
                    objectName: "signUpButton"
                    width: parent.width
                    text: Tr.tr("sign_up")
                    enabled: !page.vm.IsBusy
                    onClicked: page.vm.SignUp()
                }
                AppButton {
                    objectName: "signInButton"
                    width: parent.width
                    styleClass: ["OutlineButton"]
                    text: Tr.tr("register_account_sign_in")
                    enabled: !page.vm.IsBusy
                    onClicked: ControlServices.navigateTo("/LoginPage")
                }
            }
        }
    }
}
