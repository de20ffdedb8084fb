import QtQuick

// A content view that keeps its height at ratio × width (the welcome page's
// pictures). With ratio unset it keeps the height it is given. The ratio is a
// binding over the given height, so a page's own height binding comes back
// when the ratio is unset.
Item {
    id: view

    property var ratio: undefined
    readonly property bool hasRatio: typeof ratio === "number"

    implicitHeight: hasRatio ? ratio * width : 0

    Binding {
        target: view
        property: "height"
        when: view.hasRatio
        value: view.ratio * view.width
        restoreMode: Binding.RestoreBindingOrValue
    }
}
