// The font dialog on the application's row (view model and layout) in a real
// window: a row with a preview for every font, the incoming
// font marked by identity, OK handing back the tapped row's very font object,
// Cancel nothing, help mode, and the lettering panel's font button choosing a
// font through the real dialog service.
#include "ControlFixture.h"
#include "FontDialogRow.h"

#include "../editor/LetteringFontsFixture.h"
#include "ProbeViewModel.h"

#include "app/AppNavigationTable.h"
#include "document/ICraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "pages/editor/CraftingFontDialogViewModel.h"
#include "pages/editor/CraftingFontPreviewView.h"
#include "editor/lettering/CraftingLetteringHelper.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/II18n.h"
#include "shell/dialogs/DialogService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QQmlComponent>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using editor::CraftingFontDialogViewModel;
using editor::CraftingFontItem;
using editor::CraftingFontPtr;
using testing_support::ControlFixture;
using testpages::ProbeViewModel;

namespace {

class FontDialogTest : public ::testing::Test {
protected:
    LetteringFonts fonts;
    QStringList log;
    ProbeViewModel* help = nullptr;
    ControlFixture fixture{{640, 560}, Table(), [this](shell::ServiceRegistry& r, const QString&) {
                               r.addInstance<editor::ICraftingFontProvider>(fonts.provider);
                           }};

    shell::NavigationTable Table() {
        shell::NavigationTable table;
        testing_support::AddAppFontDialog(table);
        table.page(QStringLiteral("HelpButtonDialog"), QStringLiteral("Stitchwork.TestPages"),
                   QStringLiteral("ProbePage"), [this](shell::ServiceRegistry&) {
                       auto vm = std::make_unique<ProbeViewModel>(QStringLiteral("Help"), log);
                       help = vm.get();
                       return vm;
                   });
        return table;
    }
    shell::DialogService& Dialogs() { return fixture.Harness().Services().Dialogs(); }
    QString Tr(const char* key) {
        return fixture.Harness().Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
    }

    // Opens the dialog through the service; the answer lands in `answer`.
    CraftingFontDialogViewModel* Open(std::optional<CraftingFontPtr> font) {
        answer.reset();
        shell::NavigationParameters parameters;
        if (font)
            parameters.Add(QStringLiteral("FontItemKey"), QVariant::fromValue(*font));
        Dialogs().ShowDialog(QStringLiteral("CraftingFontDialog"), parameters,
                             [this](const shell::DialogResult& result) { answer = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000));
        fixture.Harness().Settle();
        return qobject_cast<CraftingFontDialogViewModel*>(Dialogs().TopViewModel());
    }
    void Click(const char* name) {
        QQuickItem* item = fixture.Find(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        fixture.Harness().Click(item);
    }
    void Closed() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        fixture.Harness().Settle();
    }
    static std::vector<bool> Marks(const CraftingFontDialogViewModel& vm) {
        std::vector<bool> marks;
        for (int i = 0; i < vm.FontItemsSource()->rowCount(); ++i)
            marks.push_back(vm.Row(i)->IsSelected());
        return marks;
    }

    static qreal ContentY(QQuickItem* flickable) { return flickable->property("contentY").toReal(); }
    editor::CraftingFontPreviewView* Preview(int i) {
        return qobject_cast<editor::CraftingFontPreviewView*>(fixture.Find(QStringLiteral("sample%1").arg(i)));
    }

    std::optional<shell::DialogResult> answer;
};

} // namespace

TEST_F(FontDialogTest, RowsOfEveryFontWithTheIncomingFontMarkedByIdentity) {
    const std::vector<CraftingFontPtr> list = fonts.provider->GetFonts();
    ASSERT_EQ(list.size(), 3u);
    // Made directly: rows in the list's order, no picture drawn yet.
    {
        CraftingFontDialogViewModel made(fixture.Harness().Navigation(), fixture.Harness().Clicks(), fonts.provider,
                                         fixture.Harness().Registry().resolve<shell::II18n>());
        ASSERT_EQ(made.FontItemsSource()->rowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(made.Row(i)->Font(), list[i]);
            EXPECT_EQ(made.Row(i)->Name(), list[i]->Name);
            EXPECT_FALSE(made.Row(i)->HasSamplePicture());
        }
        EXPECT_EQ(made.SelectedFontItem(), nullptr);
        EXPECT_EQ(made.FontItemKey(), QStringLiteral("FontItemKey"));
    }

    CraftingFontDialogViewModel* vm = Open(list[2]);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->SelectedFontItem()->Font(), list[2]);
    EXPECT_EQ(Marks(*vm), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(vm->NeedsScroll(), 1);
    // None of these fonts has a sample text: the translated fallback, drawn in
    // the font itself, fitted to its card; the unfitted picture is not asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Preview(2) && !Preview(2)->LastFit().TextToShow.isEmpty(); }, 5000));
    for (int i = 0; i < 3; ++i) {
        editor::CraftingFontPreviewView* preview = Preview(i);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->FontSample(), Tr("crafting_font_preview_sample_text"));
        EXPECT_EQ(preview->LastFit().TextToShow, Tr("crafting_font_preview_sample_text"));
        EXPECT_EQ(preview->CachedFits(), 1u);
        EXPECT_FALSE(vm->Row(i)->HasSamplePicture());
        EXPECT_EQ(fixture.Find(QStringLiteral("name%1").arg(i))->property("text").toString(), list[i]->Name);
    }
    fixture.Screenshot(QStringLiteral("font-dialog-rows"));

    // A tapped row, then OK: the very object the provider gave.
    Click("fontCell1");
    EXPECT_EQ(Marks(*vm), (std::vector<bool>{false, true, false}));
    // A repaint for the new selection measures nothing again.
    fixture.Harness().Settle();
    EXPECT_EQ(Preview(1)->CachedFits(), 1u);
    Click("confirm");
    Closed();
    ASSERT_TRUE(answer->Parameters.ContainsKey(QStringLiteral("FontItemKey")));
    EXPECT_EQ(answer->Parameters.Value(QStringLiteral("FontItemKey")).value<CraftingFontPtr>(), list[1]);
}

TEST_F(FontDialogTest, NoFontOrAnUnknownOneMarksTheFirstRowAndCancelAnswersNothing) {
    const std::vector<CraftingFontPtr> list = fonts.provider->GetFonts();
    // The same font's data in another object is not that font.
    const auto copy = std::make_shared<editor::CraftingFont>(*list[2]);
    for (const std::optional<CraftingFontPtr>& passed :
         {std::optional<CraftingFontPtr>(), std::optional<CraftingFontPtr>(CraftingFontPtr()),
          std::optional<CraftingFontPtr>(copy)}) {
        CraftingFontDialogViewModel* vm = Open(passed);
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->SelectedFontItem(), vm->Row(0));
        EXPECT_EQ(Marks(*vm), (std::vector<bool>{true, false, false}));
        // Numbers other than 0 and 1, and other kinds, close nothing.
        vm->OnClose(QVariant(2));
        vm->OnClose(QVariant(QStringLiteral("1")));
        vm->OnClose(QVariant(0.5));
        fixture.Harness().Settle();
        EXPECT_FALSE(answer.has_value());
        EXPECT_FALSE(vm->DialogIsFinished());
        Click("cancel");
        Closed();
        EXPECT_TRUE(answer->Parameters.Values().isEmpty());
        EXPECT_FALSE(answer->Dismissed);
    }
    // A tap on something that is not a row clears the selection; OK then answers no font.
    CraftingFontDialogViewModel* vm = Open(list[0]);
    vm->OnFontItemTapped(QVariant::fromValue<QObject*>(vm));
    EXPECT_EQ(vm->SelectedFontItem(), nullptr);
    EXPECT_EQ(Marks(*vm), (std::vector<bool>{false, false, false}));
    vm->CloseCmd()->execute(1);
    Closed();
    ASSERT_TRUE(answer->Parameters.ContainsKey(QStringLiteral("FontItemKey")));
    EXPECT_EQ(answer->Parameters.Value(QStringLiteral("FontItemKey")).value<CraftingFontPtr>(), nullptr);
}

TEST_F(FontDialogTest, HelpModeShowsTopicsInsteadOfActing) {
    CraftingFontDialogViewModel* vm = Open(std::nullopt);
    ASSERT_NE(vm, nullptr);
    const QString topic = QStringLiteral("helpid_emb_lettering_panel_tab1_label_selected_font_name");
    const QColor restingIcon = vm->HelpButtonIconColor();
    vm->HelpCommand(topic);
    EXPECT_EQ(help, nullptr) << "outside help mode the help command does nothing";
    Click("help");
    EXPECT_TRUE(vm->IsInHelpMode());
    EXPECT_NE(vm->HelpButtonIconColor(), restingIcon);
    fixture.Screenshot(QStringLiteral("font-dialog-help-mode"));
    vm->HelpCommand(topic);
    ASSERT_TRUE(QTest::qWaitFor([this] { return help != nullptr; }, 3000));
    fixture.Harness().Settle();
    EXPECT_EQ(help->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey")), topic);
    EXPECT_FALSE(vm->IsInHelpMode());
    EXPECT_EQ(vm->HelpButtonIconColor(), restingIcon);
}

TEST_F(FontDialogTest, TheFontButtonPicksAFontForTheSelectedLettering) {
    editor::EditorServices services;
    services.dialogService = fixture.Harness().Registry().resolve<shell::IDialogService>();
    services.fontProvider = fonts.provider;
    services.lettering = std::make_shared<editor::CraftingLetteringHelper>(fonts.provider);
    services.i18n = fixture.Harness().Registry().resolve<shell::II18n>();
    editor::CraftingMachineCanvasPageViewModel editorVm(std::move(services));
    document::ICraftingDocument& doc = *editorVm.CraftingDocument();
    editorVm.OnAddLettering();
    editorVm.LetteringPanel()->GetCraftingLetteringSettings();
    ASSERT_EQ(editorVm.LetteringPanel()->LetteringFont(), QStringLiteral("DejaVu Serif"));
    const CraftingFontPtr sans = fonts.Named(QStringLiteral("DejaVu Sans"));
    const auto lettering = [&] {
        for (document::ICraftingDocumentElement* element : doc.Elements())
            if (auto* l = dynamic_cast<document::ICraftingDocumentLetteringElement*>(element))
                return l;
        return static_cast<document::ICraftingDocumentLetteringElement*>(nullptr);
    };

    // The dialog opens on the current font; a second press meanwhile opens nothing.
    editorVm.LetteringPanel()->MakeFontButtonCmd()->execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000));
    EXPECT_FALSE(editorVm.LetteringPanel()->MakeFontButtonCmd()->canExecute());
    editorVm.LetteringPanel()->MakeFontButtonCmd()->execute();
    fixture.Harness().Settle();
    EXPECT_EQ(Dialogs().OpenDialogs().size(), 1);
    auto* dialog = qobject_cast<CraftingFontDialogViewModel*>(Dialogs().TopViewModel());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->SelectedFontItem()->Name(), QStringLiteral("DejaVu Serif"));
    Click("fontCell1");
    fixture.Screenshot(QStringLiteral("font-dialog-from-the-panel"));
    Click("confirm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorVm.LetteringPanel()->MakeFontButtonCmd()->canExecute(); }, 5000));
    EXPECT_EQ(editorVm.LetteringPanel()->LetteringFont(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(doc.UndoRedoManager().UndoCount(), 2);
    EXPECT_EQ(lettering()->LetterProperties().FontFamilyKey, sans->font_family_key);
    EXPECT_EQ(lettering()->LetterProperties().FontStyleKey, sans->FontStyles2.front()->ActiveFontStyle());

    // Cancel changes nothing.
    editorVm.LetteringPanel()->GetCraftingLetteringSettings();
    editorVm.LetteringPanel()->MakeFontButtonCmd()->execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000));
    fixture.Harness().Settle();
    EXPECT_EQ(qobject_cast<CraftingFontDialogViewModel*>(Dialogs().TopViewModel())->SelectedFontItem()->Font(), sans);
    Click("fontCell0");
    Click("cancel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    fixture.Harness().Settle();
    EXPECT_EQ(editorVm.LetteringPanel()->LetteringFont(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(doc.UndoRedoManager().UndoCount(), 2);
}

TEST_F(FontDialogTest, TheCardFollowsTheWindowInBothThemes) {
    struct Case {
        QSize window;
        QSizeF card;
    };
    for (const Case& c : {Case{{1280, 800}, {528, 680}}, Case{{800, 600}, {528, 480}}}) {
        fixture.Harness().Resize(c.window);
        CraftingFontDialogViewModel* vm = Open(fonts.provider->GetFonts()[1]);
        ASSERT_NE(vm, nullptr);
        QQuickItem* card = fixture.Find(QStringLiteral("CraftingFontDialog"));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return card->size() == c.card; }, 3000))
            << c.window.width() << " " << card->width() << "x" << card->height();
        // Every card is 432 x 32, centred in the list.
        QQuickItem* cell = fixture.Find(QStringLiteral("fontCell1"));
        EXPECT_EQ(cell->size(), QSizeF(432, 32));
        QQuickItem* list = fixture.Find(QStringLiteral("scrollView"));
        const QPointF at = cell->mapToItem(list, QPointF(0, 0));
        EXPECT_NEAR(at.x() * 2 + 432, list->width(), 1);
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            fixture.SetTheme(theme);
            fixture.Screenshot(QStringLiteral("font-dialog-%1x%2-%3")
                                   .arg(c.window.width())
                                   .arg(c.window.height())
                                   .arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        }
        fixture.SetTheme(shell::AppTheme::Light);
        Click("cancel");
        Closed();
    }
}

// The selected row's name is drawn in the highlight's own text colour (white
// on purple, near-black on pink), not faded into it.
TEST_F(FontDialogTest, TheSelectedRowsNameReadsOnTheHighlight) {
    for (const auto& [theme, text] : {std::pair{shell::AppTheme::Light, QColor(0xff, 0xff, 0xff)},
                                      std::pair{shell::AppTheme::Dark, QColor(0x12, 0x12, 0x12)}}) {
        fixture.SetTheme(theme);
        ASSERT_NE(Open(fonts.provider->GetFonts()[1]), nullptr);
        QQuickItem* name = fixture.Find(QStringLiteral("name1"));
        ASSERT_NE(name, nullptr);
        const QImage shot = fixture.Harness().Window().grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        const QRect box = name->mapRectToScene(QRectF(0, 0, name->width(), name->height())).toAlignedRect();
        int inTextColour = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = shot.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
                inTextColour += std::abs(pixel.red() - text.red()) < 24 && std::abs(pixel.green() - text.green()) < 24 &&
                                std::abs(pixel.blue() - text.blue()) < 24;
            }
        EXPECT_GT(inTextColour, 20) << (theme == shell::AppTheme::Dark ? "dark" : "light");
        fixture.Screenshot(QStringLiteral("font-dialog-selected-%1").arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        Click("cancel");
        Closed();
    }
    fixture.SetTheme(shell::AppTheme::Light);
}

TEST_F(FontDialogTest, TheCurrentFontIsScrolledUpToFourAboveTheListBottom) {
    // A low window leaves room for about two cards.
    fixture.Harness().Resize({640, 380});
    const std::vector<CraftingFontPtr> list = fonts.provider->GetFonts();
    Open(list[0]);
    QQuickItem* scroll = fixture.Find(QStringLiteral("scrollView"));
    ASSERT_NE(scroll, nullptr);
    QTest::qWait(400);
    EXPECT_EQ(ContentY(scroll), 0) << "the first card is in view already";
    Click("cancel");
    Closed();

    Open(list[2]);
    scroll = fixture.Find(QStringLiteral("scrollView"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ContentY(scroll) > 0; }, 3000));
    QQuickItem* cell = fixture.Find(QStringLiteral("fontCell2"));
    const QPointF bottom = cell->mapToItem(scroll, QPointF(0, cell->height()));
    EXPECT_NEAR(bottom.y(), scroll->height() - 4, 0.5);
    fixture.Screenshot(QStringLiteral("font-dialog-scrolled"));
    // A tap does not scroll.
    const qreal scrolled = ContentY(scroll);
    Click("fontCell2");
    QTest::qWait(300);
    EXPECT_EQ(ContentY(scroll), scrolled);
    Click("cancel");
    Closed();
}

TEST_F(FontDialogTest, WithoutAViewModelTheDialogShowsAndWarnsOfNothing) {
    QQmlComponent component(&fixture.Harness().Engine());
    component.setData("import Stitchwork.Pages\nCraftingFontDialog { vm: null }", {});
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    view->setParentItem(fixture.Harness().Window().contentItem());
    fixture.Harness().Settle();
    Click("confirm");
    Click("help");
    QTest::qWait(300);
    EXPECT_TRUE(fixture.Harness().QmlWarnings().isEmpty())
        << fixture.Harness().QmlWarnings().join('\n').toStdString();
    view.reset();
    fixture.Harness().Settle();
}
