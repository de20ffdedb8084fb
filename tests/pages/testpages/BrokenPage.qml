import QtQuick

// Cannot be built: it asks for a property nobody gives.
Item {
    required property int neverGiven
}
