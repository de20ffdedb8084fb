import QtQuick

// A top-level leaf: the 104-unit tile with its kind and use icons.
CraftingFilmstripCell {}
