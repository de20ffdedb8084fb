// The folder trees at 1,000 nodes: building the model as the pages do,
// making every row's view, expanding every node, and 10,000 reads of the
// deepest node's depth and height (neither is cached).
#include "ThemedScene.h"
#include "controls/tree/AppTreeNode.h"
#include "controls/tree/TreeNodeView.h"

#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)

namespace {

constexpr int NodeCount = 1000;
// Nodes 1..959 branch by threes; the last 40 hang in one chain, so the deepest is 46 down.
constexpr int ChainStart = 960;

struct Forest {
    std::vector<std::unique_ptr<controls::AppTreeNode>> nodes;
    Forest() {
        nodes.reserve(NodeCount);
        for (int i = 0; i < NodeCount; ++i) {
            auto node = std::make_unique<controls::AppTreeNode>();
            node->SetTitle(QStringLiteral("Album %1").arg(i));
            node->SetItemTypeIcon(QString(QChar(0xEA2A)));
            node->SetHasChildren(i < ChainStart / 3 || (i >= ChainStart - 1 && i < NodeCount - 1));
            node->SetIsExpanded(i < 4);
            node->SetItemClassId(QString::number(i));
            node->SetShouldDisplay(true);
            if (i > 0)
                node->SetParent(nodes[i < ChainStart ? (i - 1) / 3 : i - 1].get(), true);
            nodes.push_back(std::move(node));
        }
    }
    ~Forest() {
        while (!nodes.empty())
            nodes.pop_back();
    }
};

void BM_TreeModelBuild1000(benchmark::State& state) {
    for (auto _ : state) {
        Forest forest;
        benchmark::DoNotOptimize(forest.nodes.back()->Depth());
    }
}
BENCHMARK(BM_TreeModelBuild1000)->Unit(benchmark::kMillisecond);

void BM_TreeDepthAndHeightOfDeepest(benchmark::State& state) {
    Forest forest;
    controls::AppTreeNode& deepest = *forest.nodes.back();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 10000; ++i)
            sum += deepest.Depth() + deepest.Height();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["depth"] = deepest.Depth();
}
BENCHMARK(BM_TreeDepthAndHeightOfDeepest)->Unit(benchmark::kMillisecond);

class TreeScene : public ThemedScene {
public:
    TreeScene() : ThemedScene(Styled("import Stitchwork.Controls\nAppTreeView { width: 400 }\n")) {}
    controls::TreeNodeView* View() { return qobject_cast<controls::TreeNodeView*>(Root()); }
};

// Every row's view, header card and children column, laid out and drawn once.
void BM_TreeViewsCreate1000(benchmark::State& state) {
    TreeScene scene;
    Forest forest;
    for (auto _ : state) {
        scene.Build();
        scene.View()->SetNode(forest.nodes.front().get());
        if (!scene.NextFrame())
            state.SkipWithError("no frame");
    }
}
BENCHMARK(BM_TreeViewsCreate1000)->Unit(benchmark::kMillisecond);

// Every node collapsed, then every node expanded, each followed by one frame.
void BM_TreeExpandAll1000(benchmark::State& state) {
    TreeScene scene;
    Forest forest;
    scene.Build();
    scene.View()->SetNode(forest.nodes.front().get());
    scene.NextFrame();
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& node : forest.nodes)
            node->SetIsExpanded(false);
        scene.NextFrame();
        state.ResumeTiming();
        for (auto& node : forest.nodes)
            node->SetIsExpanded(true);
        if (!scene.NextFrame())
            state.SkipWithError("no frame");
    }
}
BENCHMARK(BM_TreeExpandAll1000)->Unit(benchmark::kMillisecond);

} // namespace
