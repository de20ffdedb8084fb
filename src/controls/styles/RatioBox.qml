import QtQuick

// A content view that keeps its height at ratio × width (the welcome page's
// pictures). With ratio unset it keeps the height it is given.
Item {
    id: view

    property var ratio: undefined

    function keepRatio() {
        if (typeof ratio !== "number")
            return;
        const wanted = ratio * width;
        implicitHeight = wanted;
        if (height !== wanted)
            height = wanted;
    }

    onWidthChanged: keepRatio()
    onHeightChanged: keepRatio()
    onRatioChanged: keepRatio()
}
