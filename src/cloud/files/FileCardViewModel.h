#pragma once
// The card of a vault file or a local project in the file panels. Each setter
// raises its property's change only when the value changes.
#include "shell/images/ImageSource.h"
#include "shell/viewmodels/BindableBase.h"

#include <QString>
#include <QUrl>
#include <QVariantList>

namespace cloud {

// One technique icon of a card: a glyph of the icon font "FontIcons".
struct CraftingTechniques {
    Q_GADGET
    Q_PROPERTY(QString Icon MEMBER Icon)
public:
    QString Icon;
    bool operator==(const CraftingTechniques&) const = default;
};

// Where a card's file lives.
enum class Source : int { Local = 0, Remote = 1 };

class FileCardViewModel : public shell::BindableBase {
    Q_OBJECT
    Q_PROPERTY(bool IsSupported READ IsSupported WRITE SetIsSupported NOTIFY IsSupportedChanged)
    // A plain number without an announcement; no builder sets it.
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString FileId READ FileId WRITE SetFileId NOTIFY FileIdChanged)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(QString ModifiedDate READ ModifiedDate WRITE SetModifiedDate NOTIFY ModifiedDateChanged)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName NOTIFY FileNameChanged)
    Q_PROPERTY(QString FolderPath READ FolderPath WRITE SetFolderPath NOTIFY FolderPathChanged)
    Q_PROPERTY(QString ModifiedDateAsText READ ModifiedDateAsText WRITE SetModifiedDateAsText NOTIFY ModifiedDateAsTextChanged)
    Q_PROPERTY(QString ModifiedDateTime READ ModifiedDateTime WRITE SetModifiedDateTime NOTIFY ModifiedDateTimeChanged)
    Q_PROPERTY(QString DesignSymbol READ DesignSymbol WRITE SetDesignSymbol NOTIFY DesignSymbolChanged)
    Q_PROPERTY(QString Type READ Type WRITE SetType NOTIFY TypeChanged)
    Q_PROPERTY(QString FileType READ FileType WRITE SetFileType NOTIFY FileTypeChanged)
    Q_PROPERTY(QString HeightMm READ HeightMm WRITE SetHeightMm NOTIFY HeightMmChanged)
    Q_PROPERTY(QString WidthMm READ WidthMm WRITE SetWidthMm NOTIFY WidthMmChanged)
    Q_PROPERTY(bool IsCraftingFile READ IsCraftingFile WRITE SetIsCraftingFile NOTIFY IsCraftingFileChanged)
    Q_PROPERTY(QVariantList Techniques READ Techniques WRITE SetTechniques NOTIFY TechniquesChanged)
    Q_PROPERTY(QString LayersNumber READ LayersNumber WRITE SetLayersNumber NOTIFY LayersNumberChanged)
    Q_PROPERTY(QString FileSize READ FileSize WRITE SetFileSize NOTIFY FileSizeChanged)
    // FileId directly followed by ModifiedDateTime, computed at every read.
    Q_PROPERTY(QString ComparsionId READ ComparsionId NOTIFY ComparsionIdChanged)
    Q_PROPERTY(cloud::Source Source READ Source WRITE SetSource NOTIFY SourceChanged)
    // An image source (a local thumbnail) or a URI text (a vault thumbnail);
    // the address QML shows either way.
    Q_PROPERTY(QUrl ImageSourceOrURI READ ImageSourceOrURI NOTIFY ImageSourceOrURIChanged)

public:
    using BindableBase::BindableBase;

    bool IsSupported() const { return m_IsSupported; }
    void SetIsSupported(const bool& value) { SetProperty(m_IsSupported, value, &FileCardViewModel::IsSupportedChanged); }
    int Id() const { return m_Id; }
    void SetId(int value) { m_Id = value; }
    QString FileId() const { return m_FileId; }
    void SetFileId(const QString& value) {
        if (SetProperty(m_FileId, value, &FileCardViewModel::FileIdChanged))
            emit ComparsionIdChanged();
    }
    QString Title() const { return m_Title; }
    void SetTitle(const QString& value) { SetProperty(m_Title, value, &FileCardViewModel::TitleChanged); }
    bool IsSelected() const { return m_IsSelected; }
    void SetIsSelected(const bool& value) { SetProperty(m_IsSelected, value, &FileCardViewModel::IsSelectedChanged); }
    QString ModifiedDate() const { return m_ModifiedDate; }
    void SetModifiedDate(const QString& value) { SetProperty(m_ModifiedDate, value, &FileCardViewModel::ModifiedDateChanged); }
    QString FileName() const { return m_FileName; }
    void SetFileName(const QString& value) { SetProperty(m_FileName, value, &FileCardViewModel::FileNameChanged); }
    QString FolderPath() const { return m_FolderPath; }
    void SetFolderPath(const QString& value) { SetProperty(m_FolderPath, value, &FileCardViewModel::FolderPathChanged); }
    QString ModifiedDateAsText() const { return m_ModifiedDateAsText; }
    void SetModifiedDateAsText(const QString& value) { SetProperty(m_ModifiedDateAsText, value, &FileCardViewModel::ModifiedDateAsTextChanged); }
    QString ModifiedDateTime() const { return m_ModifiedDateTime; }
    void SetModifiedDateTime(const QString& value) {
        if (SetProperty(m_ModifiedDateTime, value, &FileCardViewModel::ModifiedDateTimeChanged))
            emit ComparsionIdChanged();
    }
    QString DesignSymbol() const { return m_DesignSymbol; }
    void SetDesignSymbol(const QString& value) { SetProperty(m_DesignSymbol, value, &FileCardViewModel::DesignSymbolChanged); }
    QString Type() const { return m_Type; }
    void SetType(const QString& value) { SetProperty(m_Type, value, &FileCardViewModel::TypeChanged); }
    QString FileType() const { return m_FileType; }
    void SetFileType(const QString& value) { SetProperty(m_FileType, value, &FileCardViewModel::FileTypeChanged); }
    QString HeightMm() const { return m_HeightMm; }
    void SetHeightMm(const QString& value) { SetProperty(m_HeightMm, value, &FileCardViewModel::HeightMmChanged); }
    QString WidthMm() const { return m_WidthMm; }
    void SetWidthMm(const QString& value) { SetProperty(m_WidthMm, value, &FileCardViewModel::WidthMmChanged); }
    bool IsCraftingFile() const { return m_IsCraftingFile; }
    void SetIsCraftingFile(const bool& value) { SetProperty(m_IsCraftingFile, value, &FileCardViewModel::IsCraftingFileChanged); }
    QVariantList Techniques() const { return m_Techniques; }
    void SetTechniques(const QVariantList& value) { SetProperty(m_Techniques, value, &FileCardViewModel::TechniquesChanged); }
    QString LayersNumber() const { return m_LayersNumber; }
    void SetLayersNumber(const QString& value) { SetProperty(m_LayersNumber, value, &FileCardViewModel::LayersNumberChanged); }
    QString FileSize() const { return m_FileSize; }
    void SetFileSize(const QString& value) { SetProperty(m_FileSize, value, &FileCardViewModel::FileSizeChanged); }
    QString ComparsionId() const { return m_FileId + m_ModifiedDateTime; }
    // Cards match by their comparison keys.
    bool Equals(const FileCardViewModel* other) const { return other && ComparsionId() == other->ComparsionId(); }
    cloud::Source Source() const { return m_Source; }
    void SetSource(const cloud::Source& value) { SetProperty(m_Source, value, &FileCardViewModel::SourceChanged); }

    QUrl ImageSourceOrURI() const { return m_imageUrl; }
    // The source stays alive with the card.
    void SetImageSource(const shell::ImageSource& source);
    void SetImageURI(const QString& uri);
    const shell::ImageSource& Thumbnail() const { return m_imageSource; }

signals:
    void IsSupportedChanged();
    void FileIdChanged();
    void TitleChanged();
    void IsSelectedChanged();
    void ModifiedDateChanged();
    void FileNameChanged();
    void FolderPathChanged();
    void ModifiedDateAsTextChanged();
    void ModifiedDateTimeChanged();
    void DesignSymbolChanged();
    void TypeChanged();
    void FileTypeChanged();
    void HeightMmChanged();
    void WidthMmChanged();
    void IsCraftingFileChanged();
    void TechniquesChanged();
    void LayersNumberChanged();
    void FileSizeChanged();
    // For bindings only: the key is never announced as a property change.
    void ComparsionIdChanged();
    void SourceChanged();
    void ImageSourceOrURIChanged();

private:
    void SetImageUrl(const QUrl& url);

    bool m_IsSupported{};
    int m_Id = 0;
    QString m_FileId{};
    QString m_Title{};
    bool m_IsSelected{};
    QString m_ModifiedDate{};
    QString m_FileName{};
    QString m_FolderPath{};
    QString m_ModifiedDateAsText{};
    QString m_ModifiedDateTime{};
    QString m_DesignSymbol{};
    QString m_Type{};
    QString m_FileType{};
    QString m_HeightMm{};
    QString m_WidthMm{};
    bool m_IsCraftingFile{};
    QVariantList m_Techniques{};
    QString m_LayersNumber{};
    QString m_FileSize{};
    cloud::Source m_Source{cloud::Source::Local};
    shell::ImageSource m_imageSource;
    QUrl m_imageUrl;
};

// The hash of ComparsionId, so cards that are Equals hash alike (the merges key on it).
size_t qHash(const FileCardViewModel& card, size_t seed = 0);

} // namespace cloud
