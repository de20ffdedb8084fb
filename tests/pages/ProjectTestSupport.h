#pragma once
// The project page over the real navigation, catalogue, alerts and print
// service (printing into a PDF file), with designs built through the
// document API.
#include "AlertAnswers.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "../document/LetteringTestHelper.h"

#include "app/AppNavigationTable.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "cloud/files/CraftingDocumentParameter.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/PathProperties.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/prepare/ObjectListModel.h"
#include "pages/project/CraftingProjectMaterialItem.h"
#include "pages/project/CraftingProjectViewModel.h"
#include "shell/IPrintService.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/platform/PdfFilePrintDialogs.h"
#include "shell/platform/PrintService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>
#include "TestPaths.h"

namespace {

using document::CraftingDocumentRGB;
using document::CraftingPathType;
using editor::CraftingProjectMaterialItem;
using editor::CraftingProjectViewModel;
using shell::NavigationParameters;
using shell::ServiceRegistry;
using testing_support::QuickHarness;
using testpages::ProbeViewModel;
using DocType = CraftingProjectViewModel::EDocumentType;
using Size = cutter::CraftingMachineSize;

constexpr CraftingDocumentRGB kWhite{255, 255, 255};
constexpr CraftingDocumentRGB kRed{200, 30, 30};
constexpr CraftingDocumentRGB kBlue{30, 60, 200};

// A design made through the document's own calls.
class Design {
public:
    explicit Design(float width = 300, float height = 300) { m_doc->SetupEmptyDocument(width, height); }

    // A rectangle path of the type and material; print paths are filled, others stroked.
    Design& Piece(CraftingPathType type, CraftingDocumentRGB material, gfx::Rect r, float strokeWidth = 0.5f) {
        char data[160];
        std::snprintf(data, sizeof data, "M %g %g L %g %g L %g %g L %g %g Z", r.left, r.top, r.right, r.top, r.right,
                      r.bottom, r.left, r.bottom);
        const bool print = type == CraftingPathType::print;
        m_doc->SetSelectedNone();
        m_doc->AddPath(data, print ? std::optional(material) : std::nullopt, document::FillRule::nonzero,
                       print ? std::nullopt : std::optional(CraftingDocumentRGB{0, 0, 0}),
                       print ? std::nullopt : std::optional(strokeWidth), std::nullopt, std::nullopt);
        SelectLast();
        switch (type) {
        case CraftingPathType::print: m_doc->ConvertSelectedPathsToPrint(); break;
        case CraftingPathType::pen: m_doc->ConvertSelectedPathsToPen(std::string("gel-pen"), 0.5f); break;
        case CraftingPathType::cut: m_doc->ConvertSelectedPathsToCut(); break;
        case CraftingPathType::perforated_cut: m_doc->ConvertSelectedPathsToPerforatedCut(); break;
        case CraftingPathType::score: m_doc->ConvertSelectedPathsToScore(); break;
        case CraftingPathType::engrave: m_doc->ConvertSelectedPathsToEngrave(); break;
        case CraftingPathType::deboss: m_doc->ConvertSelectedPathsToDeboss(); break;
        case CraftingPathType::guide: m_doc->ConvertSelectedPathsToGuide(); break;
        }
        if (print)
            m_doc->SetSelectedPathsFillColor(material);
        else
            m_doc->SetSelectedPathsStrokeWidth(strokeWidth, CraftingDocumentRGB{0, 0, 0});
        m_doc->SetSelectedPathsMaterialColor(material);
        m_doc->SetSelectedNone();
        return *this;
    }
    // Perforated, cut, engrave, score, deboss and pen squares of the material in a row along the top.
    Design& EveryToolKind(CraftingDocumentRGB material) {
        const CraftingPathType kinds[] = {CraftingPathType::perforated_cut, CraftingPathType::cut,
                                          CraftingPathType::engrave,        CraftingPathType::score,
                                          CraftingPathType::deboss,         CraftingPathType::pen};
        float left = 0;
        for (const CraftingPathType kind : kinds) {
            Piece(kind, material, {left, 0, left + 10, 10});
            left += 20;
        }
        return *this;
    }
    // A print part of the material inside a cut outline, attached: what gives
    // print parts a material colour other than white.
    Design& PrintAndCut(CraftingDocumentRGB material, gfx::Rect print, gfx::Rect cut) {
        Piece(CraftingPathType::print, material, print);
        document::ICraftingDocumentElement* printed = Last();
        Piece(CraftingPathType::cut, material, cut);
        m_doc->SetSelectedElement(printed, false);
        m_doc->SetSelectedElement(Last(), true);
        EXPECT_TRUE(m_doc->Group(true));
        m_doc->SetSelectedPathsMaterialColor(material);
        m_doc->SetSelectedNone();
        return *this;
    }
    // Cut lettering whose top-left corner lands at (x, y).
    Design& Lettering(CraftingDocumentRGB material, float x, float y) {
        m_doc->SetCraftingLetteringHelper(std::make_shared<document::test::DejaVuLetteringHelper>());
        document::PathProperties cut;
        cut.PathType = CraftingPathType::cut;
        m_doc->AddLettering("Hi", document::test::letteringProperties("20"), cut, material);
        return MoveLastTo(x, y);
    }
    // The 100 x 50 pixel PNG, a print image of the white material.
    Design& Png(float x, float y) {
        QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
        EXPECT_TRUE(png.open(QIODevice::ReadOnly));
        std::istringstream stream(png.readAll().toStdString());
        m_doc->InsertPngOrJpg(stream, std::string("picture"));
        return MoveLastTo(x, y);
    }
    // A 40 x 30 mm SVG image whose circle's stroke reaches 1 mm beyond its tight bounds.
    Design& Svg(float x, float y) {
        m_doc->AddEmbeddedSvg("<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='30mm' viewBox='0 0 40 30'>"
                              "<rect x='0' y='0' width='40' height='30' fill='#20a040' stroke='#000' "
                              "stroke-width='2'/></svg>",
                              std::nullopt, document::CraftingMatrix(1, 0, 0, 1, x, y));
        return *this;
    }
    std::shared_ptr<document::ICraftingDocument> Doc() const { return m_doc; }

private:
    document::ICraftingDocumentElement* Last() const { return m_doc->RootElement()->Children().back().get(); }
    void SelectLast() {
        m_doc->SetSelectedNone();
        m_doc->SetSelectedElement(Last(), false);
    }
    Design& MoveLastTo(float x, float y) {
        document::ICraftingDocumentElement* last = Last();
        const std::vector<document::ICraftingDocumentElement*> one{last};
        const auto bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(one);
        EXPECT_TRUE(bounds.has_value());
        if (bounds)
            document::CraftingExtensions::TranslateElement(last, x - bounds->left, y - bounds->top);
        m_doc->SetSelectedNone();
        return *this;
    }

    std::shared_ptr<document::CraftingDocument> m_doc = std::make_shared<document::CraftingDocument>();
};

// A printer that reports failure, standing in for one that jams or is gone.
class FailingPrinter final : public shell::IPrintService {
public:
    QCoro::Task<bool> Print(QByteArray, QString, QString, QString) override { co_return false; }
    void SetPrintingPaperSizeHint(float, float, std::optional<std::array<float, 4>>) override {}
};

enum class Printer { PdfFile, Failing, None };

class ProjectPageTest : public ::testing::Test {
protected:
    // The page opened over a recording opener, as the editor opens it.
    CraftingProjectViewModel* Open(std::shared_ptr<document::ICraftingDocument> doc, std::optional<Size> machineSize,
                                   const char* mat = "12-inch-by-12-inch", const char* size = "12-inch-by-12-inch",
                                   float width = 304.8f, float height = 304.8f, Printer printer = Printer::PdfFile) {
        Start(printer);
        shell::NavigationParameters parameters;
        if (doc)
            parameters.Add(QStringLiteral("OriginalCraftingDocument"), QVariant::fromValue(doc));
        auto machine = std::make_shared<cutter::CraftingMachinesItem>();
        machine->SetMachineSize(machineSize);
        parameters.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine));
        editor::CraftingMaterialColorSettings settings{QString::fromLatin1(size)};
        settings.CraftingMat = QString::fromLatin1(mat);
        settings.MaterialSizeWidthInMm = width;
        settings.MaterialSizeHeightInMm = height;
        parameters.Add(QStringLiteral("CraftingMaterialColorSettings"), QVariant::fromValue(settings));
        lastResult = harness->Navigate(QStringLiteral("CraftingProject"), parameters);
        vm = qobject_cast<CraftingProjectViewModel*>(harness->Navigation().TopViewModel());
        if (vm)
            QObject::connect(vm, &CraftingProjectViewModel::propertyRaised, vm,
                             [this](const QString& name) { raised << name; });
        return vm;
    }
    void Start(Printer printer) {
        harness = std::make_unique<QuickHarness>(MakeTable(), [this, printer](ServiceRegistry& r, const QString& folder) {
            Register(r, folder, printer);
        }, QSize{1100, 760});
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
    }
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        table.page("Opener", probes, "ProbePage", [this](ServiceRegistry&) {
            auto made = std::make_unique<ProbeViewModel>("Opener", log);
            opener = made.get();
            return made;
        });
        table.page("HelpButtonDialog", probes, "ProbePage", [this](ServiceRegistry&) {
            auto made = std::make_unique<ProbeViewModel>("Help", log);
            help = made.get();
            return made;
        });
        // The application's own rows.
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* project = app.findPage(QStringLiteral("CraftingProject"));
        EXPECT_NE(project, nullptr);
        if (project)
            table.page(project->name, project->module, project->type, project->makeViewModel);
        for (const char* name : {"PrepareProjectMatPopUp", "PrepareProjectMaterialOption", "PrepareProjectMaterialSizePopUp"}) {
            const auto* row = app.findPage(QString::fromLatin1(name));
            EXPECT_NE(row, nullptr) << name;
            if (row)
                table.popup(row->name, row->module, row->type, row->makeViewModel);
        }
        if (const auto* picker = app.findDialog(QStringLiteral("PickerDialog")))
            table.dialog(picker->name, picker->module, picker->type, picker->makeViewModel);
        table.navigationContainer();
        return table;
    }
    void Register(ServiceRegistry& r, const QString& folder, Printer printer) {
        r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>([](ServiceRegistry& registry) {
            return std::make_shared<editor::CraftingMaterialsService>(registry.resolve<shell::IRemoteConfig>(),
                                                                      registry.resolve<shell::II18n>());
        });
        r.addInstance<shell::ClickHandler>(clicks);
        pdfPath = folder + QStringLiteral("/printed.pdf");
        printDialogs = std::make_shared<shell::PdfFilePrintDialogs>(pdfPath);
        if (printer == Printer::PdfFile)
            r.addInstance<shell::IPrintService>(std::make_shared<shell::PrintService>(printDialogs));
        else if (printer == Printer::Failing)
            r.addInstance<shell::IPrintService>(std::make_shared<FailingPrinter>());
    }

    // Lets the guard's clock move past the double-tap window.
    void Later() { now += 1500; }

    // Answers each open alert with OK, keeping "title|message|button".
    QStringList Alerts() {
        testing_support::AlertAnswering answering;
        answering.screenshot = &alertScreenshot;
        return testing_support::AnswerAlerts(*harness, std::move(answering));
    }
    // Runs the operation to its end, answering its alerts; returns them.
    QStringList Run(QCoro::Task<> operation) {
        bool done = false;
        auto finish = [](QCoro::Task<> task, bool* flag) -> QCoro::Task<> {
            co_await std::move(task);
            *flag = true;
        };
        QCoro::Task<> running = finish(std::move(operation), &done);
        QStringList shown;
        QDeadlineTimer deadline(15000);
        while (!done && !deadline.hasExpired()) {
            shown << Alerts();
            QTest::qWait(5);
        }
        EXPECT_TRUE(done);
        return shown + Alerts();
    }
    QString Text(const char* key) const {
        return harness->Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
    }
    CraftingProjectMaterialItem* Material(int row) const {
        return vm->Materials()->itemAt<CraftingProjectMaterialItem>(static_cast<std::size_t>(row));
    }
    int Count(const char* name) const { return static_cast<int>(raised.count(QString::fromLatin1(name))); }
    void Click(const char* objectName) { harness->Click(harness->Find(QString::fromLatin1(objectName))); }

    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    QStringList log;
    QStringList raised;
    ProbeViewModel* opener = nullptr;
    ProbeViewModel* help = nullptr;
    QString pdfPath;
    QString alertScreenshot;
    std::shared_ptr<shell::PdfFilePrintDialogs> printDialogs;
    shell::NavigationResult lastResult;
    std::unique_ptr<QuickHarness> harness;
    CraftingProjectViewModel* vm = nullptr;
};

} // namespace
