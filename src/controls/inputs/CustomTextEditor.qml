// The lettering text editor: a CustomEditor under the name the lettering
// panel places; focusAndSelectAll() selects the whole text.
CustomEditor {
}
