#pragma once
// One design of the library grid. The first seventeen properties notify their
// change (only when the value changes); the catalogue details after them are
// plain members. Two models are equal when their ComparsionId texts are.
#include "cloud/library/LibraryRecords.h"
#include "shell/viewmodels/BindableBase.h"

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace cloud {

class LibraryFileModel : public shell::BindableBase {
    Q_OBJECT
    Q_PROPERTY(QString ModifiedDateTime READ ModifiedDateTime WRITE SetModifiedDateTime NOTIFY ModifiedDateTimeChanged)
    Q_PROPERTY(QString FileId READ FileId WRITE SetFileId NOTIFY FileIdChanged)
    Q_PROPERTY(QString LayersNumber READ LayersNumber WRITE SetLayersNumber NOTIFY LayersNumberChanged)
    Q_PROPERTY(QString FileSize READ FileSize WRITE SetFileSize NOTIFY FileSizeChanged)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName NOTIFY FileNameChanged)
    Q_PROPERTY(QString HeightMm READ HeightMm WRITE SetHeightMm NOTIFY HeightMmChanged)
    Q_PROPERTY(QString WidthMm READ WidthMm WRITE SetWidthMm NOTIFY WidthMmChanged)
    Q_PROPERTY(QString FileType READ FileType WRITE SetFileType NOTIFY FileTypeChanged)
    Q_PROPERTY(bool IsCraftingFile READ IsCraftingFile WRITE SetIsCraftingFile NOTIFY IsCraftingFileChanged)
    Q_PROPERTY(QVariantList Techniques READ Techniques WRITE SetTechniques NOTIFY TechniquesChanged)
    // An image address, or the address of published image bytes.
    Q_PROPERTY(QVariant ImageSourceOrURI READ ImageSourceOrURI WRITE SetImageSourceOrURI NOTIFY ImageSourceOrURIChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(bool IsFavorite READ IsFavorite WRITE SetIsFavorite NOTIFY IsFavoriteChanged)
    Q_PROPERTY(bool IsPurchased READ IsPurchased WRITE SetIsPurchased NOTIFY IsPurchasedChanged)
    Q_PROPERTY(QString Sku READ Sku WRITE SetSku NOTIFY SkuChanged)
    Q_PROPERTY(QString ThumbnailUrl READ ThumbnailUrl WRITE SetThumbnailUrl NOTIFY ThumbnailUrlChanged)
    Q_PROPERTY(QString ComparsionId READ ComparsionId NOTIFY ComparsionIdChanged)

public:
    using BindableBase::BindableBase;

#define STITCHWORK_LIBRARY_PROPERTY(Type, Name)                                                                     \
    Type Name() const { return m_##Name; }                                                                          \
    void Set##Name(const Type& value) { SetProperty(m_##Name, value, &LibraryFileModel::Name##Changed); }
    STITCHWORK_LIBRARY_PROPERTY(QString, LayersNumber)
    STITCHWORK_LIBRARY_PROPERTY(QString, FileSize)
    STITCHWORK_LIBRARY_PROPERTY(QString, FileName)
    STITCHWORK_LIBRARY_PROPERTY(QString, HeightMm)
    STITCHWORK_LIBRARY_PROPERTY(QString, WidthMm)
    STITCHWORK_LIBRARY_PROPERTY(QString, FileType)
    STITCHWORK_LIBRARY_PROPERTY(bool, IsCraftingFile)
    STITCHWORK_LIBRARY_PROPERTY(QVariantList, Techniques)
    STITCHWORK_LIBRARY_PROPERTY(QVariant, ImageSourceOrURI)
    STITCHWORK_LIBRARY_PROPERTY(bool, IsSelected)
    STITCHWORK_LIBRARY_PROPERTY(QString, Title)
    STITCHWORK_LIBRARY_PROPERTY(bool, IsFavorite)
    STITCHWORK_LIBRARY_PROPERTY(bool, IsPurchased)
    STITCHWORK_LIBRARY_PROPERTY(QString, Sku)
    STITCHWORK_LIBRARY_PROPERTY(QString, ThumbnailUrl)
#undef STITCHWORK_LIBRARY_PROPERTY

    QString ModifiedDateTime() const { return m_ModifiedDateTime; }
    void SetModifiedDateTime(const QString& value);
    QString FileId() const { return m_FileId; }
    void SetFileId(const QString& value);
    // FileId directly followed by ModifiedDateTime.
    QString ComparsionId() const { return m_FileId + m_ModifiedDateTime; }

    bool Equals(const LibraryFileModel* other) const { return other && ComparsionId() == other->ComparsionId(); }
    bool operator==(const LibraryFileModel& other) const { return Equals(&other); }

    // Catalogue details: no notification.
    std::optional<models::library::Price> Price;
    bool IsAllowedCountry = false;
    QString DesignType;
    QString DesignPageUrl;
    QString DesignFileUrl;
    bool IsAvailableAsSinglePurchase = false;
    bool IsIncludedInSubscription = false;
    std::optional<int> ColorBlockCount;
    std::optional<int> StitchCount;

signals:
    void ModifiedDateTimeChanged();
    void FileIdChanged();
    void LayersNumberChanged();
    void FileSizeChanged();
    void FileNameChanged();
    void HeightMmChanged();
    void WidthMmChanged();
    void FileTypeChanged();
    void IsCraftingFileChanged();
    void TechniquesChanged();
    void ImageSourceOrURIChanged();
    void IsSelectedChanged();
    void TitleChanged();
    void IsFavoriteChanged();
    void IsPurchasedChanged();
    void SkuChanged();
    void ThumbnailUrlChanged();
    // For bindings only; the key is never announced as a property change.
    void ComparsionIdChanged();

private:
    QString m_ModifiedDateTime;
    QString m_FileId;
    QString m_LayersNumber;
    QString m_FileSize;
    QString m_FileName;
    QString m_HeightMm;
    QString m_WidthMm;
    QString m_FileType;
    bool m_IsCraftingFile = false;
    QVariantList m_Techniques;
    QVariant m_ImageSourceOrURI;
    bool m_IsSelected = false;
    QString m_Title;
    bool m_IsFavorite = false;
    bool m_IsPurchased = false;
    QString m_Sku;
    QString m_ThumbnailUrl;
};

// The hash of ComparsionId, so equal models hash alike.
size_t qHash(const LibraryFileModel& model, size_t seed = 0);

} // namespace cloud
