#pragma once
// Bringing designs into the editor: files from this computer, vault and
// library designs, pushed designs, shapes, samples, borders and the image
// wizard's result each land as one undo entry; the pages and popups opened
// for them answer on the editor's next arrival.
#include "cloud/files/EditorInsertMode.h"
#include "gfx/Image.h"
#include "shell/navigation/NavigationParameters.h"
#include "shell/viewmodels/BindableBase.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <utility>

namespace cloud {
enum class LarkspurDataType : std::int32_t;
}
namespace document {
class ICraftingDocument;
}
namespace shell {
class II18n;
class IPageDialogService;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;
struct CraftingBorderSettings;
struct DesignAndShapeResult;

class CraftingInsert : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor's view model")
    Q_PROPERTY(bool IsInsertShapeClicked READ IsInsertShapeClicked NOTIFY IsInsertShapeClickedChanged)
    // A file picked on this computer, a pushed design or a sample design is
    // being read or decoded, or the wizard's picture or a shape made ready to
    // enter, on a worker; the page shows its busy indicator meanwhile.
    Q_PROPERTY(bool IsReadingFile READ IsReadingFile NOTIFY IsReadingFileChanged)
public:
    explicit CraftingInsert(CraftingMachineCanvasPageViewModel& page);
    ~CraftingInsert() override;

    // The hand-off to the vault and library pages: process-wide, the last
    // editor that set them wins.
    static inline bool& IsFromCanvasPage = cloud::EditorInsertMode::IsFromCanvasPage;
    static inline std::shared_ptr<document::ICraftingDocument>& CraftingDocuments =
        cloud::EditorInsertMode::CraftingDocuments;
    // Names ending in these (lower-cased) open the wizard as bitmaps.
    static const QStringList& BitmapFileExtensions();
    // A shape's longer side after insertion (3 inches).
    static constexpr float ShapeSquareInMm = 76.2f;

    bool IsInsertShapeClicked() const { return m_isInsertShapeClicked; }
    void SetIsInsertShapeClicked(bool value);
    bool IsReadingFile() const { return m_filesBeingRead > 0 || m_awaitingDocument || m_awaitingFirstDrawing; }
    // The editor waits for a design read elsewhere; for as long as it lives.
    void AwaitDocument();
    // A design the editor arrives with shows the busy sign until the canvas
    // has drawn it whole once, as a design read for an insert does.
    void AwaitFirstDrawing();
    // A design read elsewhere for this window (a file a later start handed
    // over) shows the busy sign while it is read: true when it begins, false when it ends.
    void ReadingElsewhere(bool reading);
    Q_INVOKABLE void FirstDrawingLanded();
    Q_INVOKABLE void OnInsertSelected();
    Q_INVOKABLE void OnInsertFromVault();
    Q_INVOKABLE void OnInsertFromLibrary();
    QCoro::Task<> OnInsertShape();
    QCoro::Task<> OnInsertSampleDesign();
    QCoro::Task<> OnInsertFromDeviceAsync();
    QCoro::Task<> OnInsertFromVaultAsync();
    QCoro::Task<> OnInsertFromLibraryAsync();
    // One undo entry on target, then the opened document's elements about its
    // canvas centre; the caller runs the tail.
    void HandleInsertKYX(document::ICraftingDocument& target, document::ICraftingDocument& opened);
    // No undo entry and no tail (the caller brackets them); false for a
    // missing or unreadable file.
    bool InsertKYXFile(const QString& path);
    bool InsertKYXFile(std::istream& stream);
    // The same for a design read already: its elements about the centre of
    // their bounds; false when they could not be inserted.
    bool InsertReadKYX(document::ICraftingDocument& opened);

    // A design pushed by the cloud while the editor is shown, called on the
    // channel's thread; it only hands the design to the UI thread.
    QCoro::Task<> MsgLarkspurDesignHandler(QByteArray data, cloud::LarkspurDataType type, QString filename,
                                           QString sender);
    // Pushed designs queue on the UI thread and are asked about one at a time.
    void HandleLarkspurDesign(QByteArray data, cloud::LarkspurDataType type, QString filename, QString sender = {});
    static QCoro::Task<bool> ShowLarkspurFileAcceptMessage(std::shared_ptr<shell::II18n> i18n,
                                                           std::shared_ptr<shell::IPageDialogService> dialog,
                                                           QString filename);
    QCoro::Task<> InsertKYXFileFromStream(std::shared_ptr<std::istream> stream, QString filename,
                                          cloud::LarkspurDataType dataType);
    static QCoro::Task<> ShowLarkspurOpenFailed(std::shared_ptr<shell::II18n> i18n,
                                                std::shared_ptr<shell::IPageDialogService> dialog, QString filename);
    // Designs received and not yet answered, the one being asked included.
    int PendingPushedDesigns() const { return static_cast<int>(m_pushedDesignQueue.size()) + (m_askingPushed ? 1 : 0); }

    // The answers of the pages opened over the editor (arrival steps 5-13);
    // false when one of them ends the arrival.
    QCoro::Task<bool> HandleNavigationResults(shell::NavigationParameters parameters);
    // The sample's file in the samples folder, canonical; none when it is
    // missing or lies outside that folder.
    static std::optional<QString> SampleFilePath(const QString& folder, const QString& itemFilePath);
signals:
    void IsInsertShapeClickedChanged();
    void IsReadingFileChanged();
private:
    struct PushedDesign {
        QByteArray data;
        cloud::LarkspurDataType type;
        QString filename;
        QString sender;
    };
    QCoro::Task<> AskAboutPushedDesigns();
    QCoro::Task<> InsertFromDevice(QString path);
    QCoro::Task<> ShowInsertError();
    // Says which pictures of a design just inserted show as grey boxes, if any.
    void TellPlaceholders(const document::ICraftingDocument& inserted);
    QCoro::Task<> OpenDesignsAndShapes(bool shapes);
    // image: the file decoded already, which the wizard shows as it is.
    QCoro::Task<bool> NavigateToWizard(QString fileName, QByteArray bytes, int type, bool fromHome,
                                       gfx::Image image = {});
    // Holds the busy indicator up while it lives; reads may overlap.
    class ReadingFile;
    // The sample's file is read, and the shape's paths made, on a worker.
    QCoro::Task<bool> InsertSampleDesign(DesignAndShapeResult chosen);
    QCoro::Task<bool> InsertShape(DesignAndShapeResult chosen);
    void CreateBorderFromResult(const shell::NavigationParameters& parameters);
    // The border algorithm over the open document; false when no border could be made.
    bool CreateBorder(const CraftingBorderSettings& settings,
                      const std::function<void(std::pair<std::function<void()>, bool>)>& finish);
    QCoro::Task<bool> InsertImageFromResult(const shell::NavigationParameters& parameters, bool fromHome);
    void AddSelectedPathColors(document::ICraftingDocument& document);
    // Runs the tail after an insertion that recorded its own undo entry.
    void FinishInsertion();
    CraftingMachineCanvasPageViewModel& m_page;
    bool m_isInsertShapeClicked = false;
    int m_filesBeingRead = 0;
    bool m_awaitingDocument = false;
    bool m_awaitingFirstDrawing = false;
    std::deque<PushedDesign> m_pushedDesignQueue;
    bool m_askingPushed = false;
};

} // namespace editor
