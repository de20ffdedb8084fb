import QtQml
import Stitchwork.Controls

// The vault's album tree: one TreeCardView per node, each node's children
// below it. The page gives it the root node (`node`) and its album selection
// command (`selectCommand`).
TreeRootView {
    nodeCreationFactory: Component { TreeNodeView {} }
    headerCreationFactory: Component { TreeCardView {} }
}
