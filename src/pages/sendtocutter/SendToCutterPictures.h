#pragma once
// The send dialog's load-mat picture and instruction and its tool pictures:
// what the load-mat and insert-tools steps show, apart from the session.
#include "cutter/machines/CraftingMachineSize.h"
#include "shell/images/ImageSource.h"
#include "shell/localisation/LanguageKeys.h"
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QString>

#include <memory>

namespace shell {
class II18n;
} // namespace shell

namespace editor {

class SendToCutterPictures : public shell::BindableBase {
    Q_OBJECT
    Q_PROPERTY(bool IsFlipForReverseCutting READ IsFlipForReverseCutting WRITE SetIsFlipForReverseCutting NOTIFY IsFlipForReverseCuttingChanged)
    Q_PROPERTY(bool IsPrintAndCut READ IsPrintAndCut WRITE SetIsPrintAndCut NOTIFY IsPrintAndCutChanged)
    Q_PROPERTY(QString LoadMatImage READ LoadMatImage WRITE SetLoadMatImage NOTIFY LoadMatImageChanged)
    Q_PROPERTY(QString SendToCutterLoadMatText READ SendToCutterLoadMatText WRITE SetSendToCutterLoadMatText NOTIFY SendToCutterLoadMatTextChanged)
    Q_PROPERTY(QString LeftToolAttachmentText READ LeftToolAttachmentText WRITE SetLeftToolAttachmentText NOTIFY LeftToolAttachmentTextChanged)
    Q_PROPERTY(QString RightToolAttachmentText READ RightToolAttachmentText WRITE SetRightToolAttachmentText NOTIFY RightToolAttachmentTextChanged)
    Q_PROPERTY(QString LeftToolImage READ LeftToolImage WRITE SetLeftToolImage NOTIFY LeftToolImageChanged)
    Q_PROPERTY(QString RightToolImage READ RightToolImage WRITE SetRightToolImage NOTIFY RightToolImageChanged)
    Q_PROPERTY(bool LeftToolHasColor READ LeftToolHasColor WRITE SetLeftToolHasColor NOTIFY LeftToolHasColorChanged)
    Q_PROPERTY(QColor LeftToolColor READ LeftToolColor WRITE SetLeftToolColor NOTIFY LeftToolColorChanged)

public:
    static constexpr const char* AssetsImagesLeftToolPen = "Stitchwork.Assets.Images.left_tool_pen.png";
    static constexpr const char* AssetsImagesLeftToolPenColorLayer =
        "Stitchwork.Assets.Images.left_tool_pen_color_layer.png";

    explicit SendToCutterPictures(std::shared_ptr<const shell::II18n> i18n, QObject* parent = nullptr);

    // The load-mat picture, its instruction and the two summary flags for the
    // machine and the cut type.
    void InitialiseLoadMatPage(cutter::CraftingMachineSize machineSize, int cutType);
    // The instruction as first set, before any error is added to it.
    const QString& LoadMatInstruction() const { return m_loadMatInstruction; }
    QString GetLoadMatText(int cutType) const;
    QString LoadMatNormalText() const;
    QString LoadMatReversedText() const;
    QString LoadMatPrintedText() const;
    QString LoadNoMatNormalText() const;
    QString LoadNoMatReversedText() const;
    QString LoadNoMatPrintedText() const;
    // The pen picture with its colour layer in the left tool's colour; null
    // unless the left tool is a pen with a colour, or when it cannot be made.
    shell::ImageSource MakeColoredLeftPenToolImage() const;
    // The background picture modulated by the tint with the foreground drawn
    // over it, as PNG; null when a picture does not decode.
    static shell::ImageSource CreateTintedBitmap(const QString& background, const QString& foreground,
                                                 const QColor& tint);

    bool IsFlipForReverseCutting() const { return m_IsFlipForReverseCutting; }
    void SetIsFlipForReverseCutting(bool value) { SetProperty(m_IsFlipForReverseCutting, value, &SendToCutterPictures::IsFlipForReverseCuttingChanged); }
    bool IsPrintAndCut() const { return m_IsPrintAndCut; }
    void SetIsPrintAndCut(bool value) { SetProperty(m_IsPrintAndCut, value, &SendToCutterPictures::IsPrintAndCutChanged); }
    QString LoadMatImage() const { return m_LoadMatImage; }
    void SetLoadMatImage(const QString& value) { SetProperty(m_LoadMatImage, value, &SendToCutterPictures::LoadMatImageChanged); }
    QString SendToCutterLoadMatText() const { return m_SendToCutterLoadMatText; }
    void SetSendToCutterLoadMatText(const QString& value) { SetProperty(m_SendToCutterLoadMatText, value, &SendToCutterPictures::SendToCutterLoadMatTextChanged); }
    QString LeftToolAttachmentText() const { return m_LeftToolAttachmentText; }
    void SetLeftToolAttachmentText(const QString& value) { SetProperty(m_LeftToolAttachmentText, value, &SendToCutterPictures::LeftToolAttachmentTextChanged); }
    QString RightToolAttachmentText() const { return m_RightToolAttachmentText; }
    void SetRightToolAttachmentText(const QString& value) { SetProperty(m_RightToolAttachmentText, value, &SendToCutterPictures::RightToolAttachmentTextChanged); }
    QString LeftToolImage() const { return m_LeftToolImage; }
    void SetLeftToolImage(const QString& value) { SetProperty(m_LeftToolImage, value, &SendToCutterPictures::LeftToolImageChanged); }
    QString RightToolImage() const { return m_RightToolImage; }
    void SetRightToolImage(const QString& value) { SetProperty(m_RightToolImage, value, &SendToCutterPictures::RightToolImageChanged); }
    bool LeftToolHasColor() const { return m_LeftToolHasColor; }
    void SetLeftToolHasColor(bool value) { SetProperty(m_LeftToolHasColor, value, &SendToCutterPictures::LeftToolHasColorChanged); }
    QColor LeftToolColor() const { return m_LeftToolColor; }
    void SetLeftToolColor(const QColor& value) { SetProperty(m_LeftToolColor, value, &SendToCutterPictures::LeftToolColorChanged); }

signals:
    void IsFlipForReverseCuttingChanged();
    void IsPrintAndCutChanged();
    void LoadMatImageChanged();
    void SendToCutterLoadMatTextChanged();
    void LeftToolAttachmentTextChanged();
    void RightToolAttachmentTextChanged();
    void LeftToolImageChanged();
    void RightToolImageChanged();
    void LeftToolHasColorChanged();
    void LeftToolColorChanged();

private:
    QString Text(shell::LanguageKeys key) const;

    std::shared_ptr<const shell::II18n> m_i18n;
    // The load-mat instruction the errors are added to.
    QString m_loadMatInstruction;
    bool m_IsFlipForReverseCutting = false;
    bool m_IsPrintAndCut = false;
    QString m_LoadMatImage;
    QString m_SendToCutterLoadMatText;
    QString m_LeftToolAttachmentText;
    QString m_RightToolAttachmentText;
    QString m_LeftToolImage;
    QString m_RightToolImage;
    bool m_LeftToolHasColor = false;
    QColor m_LeftToolColor;
};

} // namespace editor
