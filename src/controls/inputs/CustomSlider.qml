import QtQuick.Controls

// A slider with no slider style.
Slider {
}
