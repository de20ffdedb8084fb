import QtQuick
import QtQuick.Controls

// A separator of a desktop menu: a line with 2 on every side.
MenuSeparator {
    padding: 2
    verticalPadding: 2
}
