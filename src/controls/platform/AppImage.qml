import QtQuick
import Stitchwork.Controls

// An image that reloads a source that failed (a thumbnail shown while
// offline) when the application comes back or its window is activated.
Image {
    ImageRefresh.enabled: true
}
