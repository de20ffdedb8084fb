#pragma once
// The insert-image wizard on its own page through the real navigation, opened
// over a recording page: what the wizard's page tests share.
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "ThemeShots.h"

#include "app/AppNavigationTable.h"
#include "cloud/files/EditorInsertMode.h"
#include "core/IPreferences.h"
#include "editor/canvas/InsertImagePreviewItem.h"
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "editor/imagewizard/InsertImageParameters.h"
#include "shell/II18n.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QFile>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include "TestPaths.h"

namespace wizardtest {

using editor::InsertImageFileType;
using editor::InsertImagePageViewModel;
using editor::SelectedInsertImageEnum;
using shell::NavigationParameters;
using testing_support::QuickHarness;
using testpages::ProbeViewModel;

inline QByteArray ImageFile(const char* name) {
    QFile file(testing_support::TestDataPath(QStringLiteral("/document/images/")) + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using theme_shots::ShotsInBothThemes;

class InsertImageWizardFixture : public ::testing::Test {
protected:
    QStringList log;
    ProbeViewModel* opener = nullptr;
    ProbeViewModel* canvas = nullptr;
    std::unique_ptr<QuickHarness> harness;

    void SetUp() override {
        cloud::EditorInsertMode::Clear();
        harness = std::make_unique<QuickHarness>(
            MakeTable(),
            [](shell::ServiceRegistry& r, const QString&) {
                // Taps in help mode are never taken for a double tap.
                r.addInstance<shell::ClickHandler>(
                    std::make_shared<shell::ClickHandler>([n = qint64(0)]() mutable { return n += 5000; }));
                r.addInstance<shell::ICraftingLastUsedColors>(std::make_shared<shell::CraftingLastUsedColors>());
            },
            QSize{1000, 640});
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Opener")).Success);
    }
    void TearDown() override {
        // Runs still on a worker end before the window goes.
        QThreadPool::globalInstance()->waitForDone();
        harness->Settle();
        cloud::EditorInsertMode::Clear();
    }
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        table.page("Opener", probes, "ProbePage", [this](shell::ServiceRegistry&) {
            auto made = std::make_unique<ProbeViewModel>("Opener", log);
            opener = made.get();
            return made;
        });
        table.page("CraftingMachineCanvasPage", probes, "ProbePage", [this](shell::ServiceRegistry&) {
            auto made = std::make_unique<ProbeViewModel>("Canvas", log);
            canvas = made.get();
            return made;
        });
        table.page("HelpButtonDialog", probes, "ProbePage", [this](shell::ServiceRegistry&) {
            return std::make_unique<ProbeViewModel>("Help", log);
        });
        // The application's own row.
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* wizard = app.findPage(QStringLiteral("InsertImageWizardPage"));
        EXPECT_NE(wizard, nullptr);
        if (wizard)
            table.page(wizard->name, wizard->module, wizard->type, wizard->makeViewModel);
        // The colour swatch's dialog.
        if (const auto* colours = app.findDialog(QStringLiteral("ColorPickerDialog")))
            table.dialog(colours->name, colours->module, colours->type, colours->makeViewModel);
        table.navigationContainer();
        return table;
    }
    core::IPreferences& Preferences() { return *harness->Registry().resolve<core::IPreferences>(); }
    QString Tr(const char* key) { return harness->Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key)); }

    // Opens the wizard; the file's name is "picture" unless none is wanted.
    InsertImagePageViewModel* Open(std::optional<InsertImageFileType> type, std::optional<QByteArray> bytes,
                                   std::optional<SelectedInsertImageEnum> option = std::nullopt,
                                   std::function<void(NavigationParameters&)> more = {}) {
        NavigationParameters p;
        namespace P = editor::InsertImageParameters;
        if (type)
            p.Add(QString::fromLatin1(P::Type), QVariant::fromValue(*type));
        if (bytes) {
            p.Add(QString::fromLatin1(P::FileBytes), *bytes);
            p.Add(QString::fromLatin1(P::FileName), QStringLiteral("picture"));
        }
        if (option)
            p.Add(QString::fromLatin1(P::SelectedInsertImageEnum), QVariant::fromValue(*option));
        if (more)
            more(p);
        EXPECT_TRUE(harness->Navigate(QStringLiteral("InsertImageWizardPage"), p).Success);
        return qobject_cast<InsertImagePageViewModel*>(harness->Navigation().TopViewModel());
    }
    // An item of the page on top (a page just left may still be in the window).
    QQuickItem* OnTop(const char* name) {
        return harness->Find(QString::fromLatin1(name), harness->Navigation().TopItem());
    }
    void Click(const char* name) { harness->Click(OnTop(name)); }
    // The first of these buttons the step on screen shows.
    void ClickShown(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            QQuickItem* item = OnTop(name);
            if (item && item->isVisible()) {
                harness->Click(item);
                return;
            }
        }
        ADD_FAILURE() << "no button of the step shows";
    }
    void Apply() { ClickShown({"optionsOk", "borderOk", "removeOk", "pathsOk"}); }
    void Cancel() { ClickShown({"optionsCancel", "borderBack", "removeCancel", "pathsCancel"}); }
    // Once the preview has drawn what it shows now.
    void Shot(const QString& name) {
        auto* preview = qobject_cast<editor::InsertImagePreviewItem*>(OnTop("canvasViewImage"));
        harness->Settle();
        if (preview && preview->HasInitializedImage()) {
            // An SVG's raster for the present zoom is made on a worker first.
            EXPECT_TRUE(QTest::qWaitFor(
                [preview] { return !preview->Busy() && preview->RenderedFrames() > 0 && !preview->IsRendering(); },
                20000));
        }
        harness->Settle();
        harness->Screenshot(name);
    }
    void Shots(const QString& name) {
        ShotsInBothThemes(*harness, name, [this](const QString& shot) { Shot(shot); });
    }
    bool BackAtOpener() {
        return QTest::qWaitFor([&] { return harness->Navigation().TopViewModel() == opener; }, 5000);
    }
    bool RunsEnd(InsertImagePageViewModel* vm) {
        return QTest::qWaitFor([vm] { return !vm->FilterRunInProgress(); }, 60000);
    }
};

} // namespace wizardtest
