#pragma once
// Real documents and a view model over real preferences in a temporary folder.
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <sstream>
#include <string>
#include "TestPaths.h"

namespace {

// A kyx document of width x height millimetres holding the given elements.
inline std::shared_ptr<document::ICraftingDocument> OpenKyx(const std::string& elements, float width = 300,
                                                            float height = 300) {
    const std::string w = std::to_string(static_cast<int>(width));
    const std::string h = std::to_string(static_cast<int>(height));
    std::istringstream stream("<kyx version=\"1.0\" width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w +
                              " " + h + "\" xmlns=\"http://www.w3.org/2000/svg\">" + elements + "</kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

inline std::string Path(const char* type, const char* data, const char* extra = "") {
    return std::string("<path crafting-type=\"") + type +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" material-color=\"#ffffff\" d=\"" + data + "\" " +
           extra + " />";
}

// A filled path without a stroke.
inline std::string FilledPath(const char* type, const char* data, const char* fill) {
    return std::string("<path crafting-type=\"") + type + "\" fill=\"" + fill +
           "\" stroke=\"none\" material-color=\"#ffffff\" d=\"" + data + "\" />";
}

inline std::string FixtureKyx() {
    QFile file(testing_support::TestDataPath(QStringLiteral("/editor/canvas-fixture.kyx")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

inline std::string SaveKyx(document::ICraftingDocument& doc) {
    return document::ICraftingDocumentExtensions::SaveKYX(doc, false);
}

inline int UndoCount(document::ICraftingDocument& doc) { return doc.UndoRedoManager().UndoCount(); }

inline std::optional<gfx::Rect> BoundsOf(const std::vector<document::ICraftingDocumentElement*>& elements) {
    return document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
}

// The view model as the editor page gets it, over preferences of its own.
// A name typed into a panel's field, what the element keeps and the undo entries it makes.
struct TypedName {
    QString typed;
    QString stored;
    int undos;
};
// A line break that is not a newline: typed names lose it at the ends too.
inline const QChar kLineSeparator(0x2028);

struct EditorFixture {
    QTemporaryDir dir;
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
    std::shared_ptr<shell::MessageCenter> messages = std::make_shared<shell::MessageCenter>();
    std::shared_ptr<shell::EventAggregator> events = std::make_shared<shell::EventAggregator>();
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm = Make();

    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> Make() {
        editor::EditorServices services;
        services.preferences = preferences;
        services.messages = messages;
        services.events = events;
        return std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    }
    // Opens the document as the editor does when navigated to with it.
    void Open(std::shared_ptr<document::ICraftingDocument> doc) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(doc));
        vm->Initialize(parameters);
    }
    document::ICraftingDocument& Doc() { return *vm->CraftingDocument(); }
};

} // namespace
