import QtQuick

// Builds a control's template: a tree of its own for every control. The
// template's root reads the control as parent.templatedParent, which the
// loader sets before the template's bindings first run.
Loader {
    property Item templatedParent: null
}
