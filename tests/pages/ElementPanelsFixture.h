#pragma once
// The editor page on a design with an element of every kind the element tabs
// edit: two cut paths and a score path, a lettering of two lines and a short
// right-aligned one, a bitmap and a drawing used for printing and one of each
// used as a guide, over the lettering tests' own fonts. The help page, the
// insert-image wizard and the add-border popup are probes that record what
// reached them.
#include "AppTableSupport.h"
#include "EditorPageFixture.h"
#include "TestPaths.h"

#include "../editor/LetteringFontsFixture.h"

#include "ProbeViewModel.h"
#include "controls/help/HelpView.h"
#include "core/IPreferences.h"
#include "document/ICraftingDocumentImageElement.h"
#include "editor/viewmodel/CraftingImagePanel.h"
#include "shell/viewmodels/BindableBaseEx.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QFile>
#include <QTest>

#include <sstream>

namespace {

// Made before the harness: the fonts its provider lists, and the probes' log,
// which the pages still open when the harness ends write to.
struct BeforeTheHarness {
    LetteringFonts fonts;
    QStringList log;
};

class ElementPanelsTest : protected BeforeTheHarness, public testing_support::EditorPageTest {
protected:
    using VM = editor::CraftingMachineCanvasPageViewModel;

    // Given the system's save dialog, the editor saves through the file service.
    explicit ElementPanelsTest(std::shared_ptr<shell::ISaveFilePicker> savePicker = nullptr)
        : EditorPageTest(
              [this, savePicker](shell::ServiceRegistry& r, const QString& dataFolder) {
                  testing_support::RegisterEditorServices(r, dataFolder, savePicker);
                  r.addInstance<editor::ICraftingFontProvider>(fonts.provider);
              },
              Table()) {
        // The view model's tap guards read the test's clock.
        shell::ClickHandler::Instance() = shell::ClickHandler([this] { return now; });
    }
    ~ElementPanelsTest() override {
        shell::ClickHandler::Instance() = shell::ClickHandler();
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    }
    void SetUp() override {
        // The first arrival would show the help information over the page.
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
        Open(Design());
        ASSERT_TRUE(OpenRightPanelPage("EditButton"));
        Vm()->ImagePanel()->SetDelay(100);
    }

    shell::NavigationTable Table() {
        shell::NavigationTable table = AppTableWithout(
            {QStringLiteral("HelpButtonDialog"), QStringLiteral("InsertImageWizardPage"),
             QStringLiteral("CraftingAddBorderPopup")});
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        table.page(QStringLiteral("HelpButtonDialog"), probes, QStringLiteral("ProbePage"),
                   [this](shell::ServiceRegistry&) {
                       auto vm = std::make_unique<testpages::ProbeViewModel>("Help", log);
                       help = vm.get();
                       return vm;
                   });
        table.page(QStringLiteral("InsertImageWizardPage"), probes, QStringLiteral("ProbePage"),
                   [this](shell::ServiceRegistry&) {
                       auto vm = std::make_unique<testpages::ProbeViewModel>("Wizard", log);
                       wizard = vm.get();
                       return vm;
                   });
        table.popup(QStringLiteral("CraftingAddBorderPopup"), probes, QStringLiteral("ProbePopup"),
                    [this](shell::ServiceRegistry&) {
                        return std::make_unique<testpages::ProbeViewModel>("Border", log);
                    });
        return table;
    }

    std::shared_ptr<document::ICraftingDocument> Design() {
        const editor::CraftingFontPtr sans = fonts.Named(QStringLiteral("DejaVu Sans"));
        EXPECT_NE(sans, nullptr);
        const std::string family = sans ? sans->font_family_key : std::string();
        const std::string style =
            sans && !sans->FontStyles2.empty() ? sans->FontStyles2.front()->ActiveFontStyle().value_or("") : "";
        const std::string font = "font-family-key=\"" + family + "\" font-style-key=\"" + style + "\" ";
        const std::string cut =
            "crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" material-color=\"#ffffff\" ";
        auto doc = testing_support::KyxDesign(
            "<path name=\"Cut one\" " + cut + "d=\"M20 120 L60 120 L60 160 L20 160 Z\" />"
            "<path name=\"Cut two\" " + cut + "d=\"M70 120 L110 120 L110 160 L70 160 Z\" />"
            "<path name=\"Score\" crafting-type=\"score\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
            "material-color=\"#ffffff\" d=\"M120 120 L160 120 L160 160 L120 160 Z\" />"
            "<lettering name=\"Two lines\" " + cut + font +
                "letters=\"Two&#10;lines\" letters-size=\"21.2\" letters-gap=\"0\" line-height=\"1.2\" "
                "letter-alignment=\"left\" d=\"M200 60 L260 60 L260 90 L200 90 Z\" />"
            "<lettering name=\"Short\" " + cut + font +
                "letters=\"Hi\" letters-size=\"10\" letters-gap=\"5\" line-height=\"2\" "
                "letter-alignment=\"right\" d=\"M200 130 L240 130 L240 150 L200 150 Z\" />");
        InsertImages(*doc);
        return doc;
    }
    static void InsertImages(document::ICraftingDocument& doc) {
        QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
        EXPECT_TRUE(png.open(QIODevice::ReadOnly));
        const std::string picture = png.readAll().toStdString();
        const std::string drawing =
            "<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm' viewBox='0 0 40 20'>"
            "<rect x='1' y='1' width='15' height='15' fill='#d02040'/>"
            "<circle cx='30' cy='10' r='8' fill='#2040d0'/></svg>";
        for (const char* name : {"Photo", "Tracing"}) {
            std::istringstream stream(picture);
            doc.InsertPngOrJpg(stream, std::string(name));
        }
        for (const char* name : {"Drawing", "Sketch"}) {
            std::istringstream stream(drawing);
            doc.InsertSVG(stream, std::string(name), 96);
        }
        for (auto [name, opacity] : {std::pair{"Tracing", 0.3f}, std::pair{"Sketch", 0.7f}}) {
            auto* image = dynamic_cast<document::ICraftingDocumentImageElement*>(Named(doc, name));
            image->SetContainedUsage(document::CraftingUsage::guide);
            image->SetOpacity(opacity);
        }
    }

    static document::ICraftingDocumentElement* Named(document::ICraftingDocument& doc, const char* name) {
        for (document::ICraftingDocumentElement* element : doc.Elements())
            if (element->Name() == std::string(name))
                return element;
        return nullptr;
    }
    document::ICraftingDocumentElement* Named(const char* name) { return Named(Doc(), name); }
    document::ICraftingDocumentImageElement* Image(const char* name) {
        return dynamic_cast<document::ICraftingDocumentImageElement*>(Named(name));
    }
    // Selects the named elements, as a click and shift-clicks on the canvas would.
    void Select(std::initializer_list<const char*> names) {
        bool more = false;
        for (const char* name : names) {
            ASSERT_NE(Named(name), nullptr) << name;
            Vm()->SetSelectedElement(Named(name), more);
            more = true;
        }
        harness.Settle();
    }
    QQuickItem* Host(const char* name) const { return harness.Find(QString::fromLatin1(name)); }
    QQuickItem* In(QQuickItem* root, const char* name) const {
        return root ? harness.Find(QString::fromLatin1(name), root) : nullptr;
    }
    static QString Text(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    static bool Checked(const QQuickItem* item) { return item && item->property("checked").toBool(); }
    static QString Topic(const QQuickItem* item) { return controls::HelpView::GetID(item); }

    void WaitForUndos(int count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == count; }, 5000)) << Undos() << " instead of " << count;
        harness.Settle();
    }
    // Clicks an item, shown whole, and moves the tap guards' clock past their second.
    void Press(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        ShowWhole(item);
        harness.Click(item);
        now += 2000;
    }
    // Scrolls the panel holding the item until the item shows whole.
    void ShowWhole(QQuickItem* item) {
        for (QQuickItem* view = item ? item->parentItem() : nullptr; view; view = view->parentItem()) {
            if (view->objectName() != QLatin1String("scrollView"))
                continue;
            const double top = item->mapToItem(view, QPointF(0, 0)).y();
            double contentY = view->property("contentY").toDouble();
            if (top + item->height() > view->height())
                contentY += top + item->height() - view->height();
            else if (top < 0)
                contentY += top;
            view->setProperty("contentY", contentY);
            harness.Settle();
            return;
        }
    }
    // Chooses the multiple selection's tab of a kind (3 lettering, 5 image) and returns the panel it shows.
    QQuickItem* MultipleSelectionTab(int tab, const char* panelName) {
        QQuickItem* button = harness.Find(QStringLiteral("multiOrGroupTab%1").arg(tab));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(button); }, 3000)) << tab;
        Press(button);
        QQuickItem* panel = harness.Find(QString::fromLatin1(panelName));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(panel) && In(panel, "scrollView"); }, 3000)) << panelName;
        return panel;
    }
    // Help mode on, as the help button turns it on.
    void HelpOn() {
        Vm()->Toolbars()->SetIsHelpModeActivated(true);
        harness.Settle();
        help = nullptr;
    }
    // The topic the help page was opened with; the page is closed again.
    QString ShownTopic() {
        if (!QTest::qWaitFor([this] { return help != nullptr; }, 3000))
            return QString();
        const QString topic =
            help->lastParameters.GetValue<QString>(QString::fromLatin1(shell::BindableBaseEx::HelpButtonDialogIdUrlKey));
        bool back = false;
        harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
        EXPECT_TRUE(QTest::qWaitFor([&back] { return back; }, 3000));
        harness.Settle();
        help = nullptr;
        return topic;
    }
    // Where a point of the design shows in the window.
    QPointF Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }

    testpages::ProbeViewModel* help = nullptr;
    testpages::ProbeViewModel* wizard = nullptr;
    qint64 now = 1'000'000;
};

} // namespace
