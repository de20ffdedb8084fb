import QtQuick

// The base of popup pages: the page below shows through a half-transparent
// black background; the popup lays out its own frame on top. With
// closeWhenBackgroundIsClicked on, a tap on the background outside `content`
// raises backgroundClicked(), on which the popup closes itself (or more).
Rectangle {
    id: page

    property bool closeWhenBackgroundIsClicked: false
    // The popup's card: taps inside it are never background taps.
    property Item content: null
    signal backgroundClicked()

    color: "#80000000"

    // Taps on the background must not reach the page underneath.
    MouseArea {
        objectName: "popupBackground"
        anchors.fill: parent
        z: -1
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
        // The second press of the double click that opened the popup lands
        // here once the popup shows; taken as a double click, it closes nothing.
        onDoubleClicked: (mouse) => mouse.accepted = true
        onClicked: (mouse) => {
            if (!page.closeWhenBackgroundIsClicked)
                return;
            const card = page.content;
            if (card && card.contains(card.mapFromItem(page, mouse.x, mouse.y)))
                return;
            page.backgroundClicked();
        }
    }
}
