import QtQml
import Stitchwork.Controls

// The library's category tree: one LibraryTreeCardView per node, each node's
// children below it. The page gives it the root node (`node`) and its
// category selection command (`selectCommand`).
TreeRootView {
    nodeCreationFactory: Component { TreeNodeView {} }
    headerCreationFactory: Component { LibraryTreeCardView {} }
}
