// The film-strip item models: initial values, which properties notify, which
// interfaces each class implements.
#include "editor/filmstrip/models/FilmStripEmptyEndItem.h"
#include "editor/filmstrip/models/FilmStripGroupHeaderItem.h"
#include "editor/filmstrip/models/FilmStripGroupSubDesignsItem.h"
#include "editor/filmstrip/models/FilmStripIconItem.h"
#include "editor/filmstrip/models/FilmStripItemInGroup.h"
#include "editor/filmstrip/models/FilmStripItemInGroup_Last.h"
#include "editor/filmstrip/models/IFilmStripItemWithPreviewImage.h"

#include <QMetaProperty>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace editor::models;

struct ItemKind {
    const char* name;
    std::function<std::unique_ptr<FilmStripItemBase>()> make;
    QStringList notifying; // beyond the four of every item
    QStringList plain;     // properties whose changes raise nothing
    bool glyph, index, group, preview;
};

template <class T> std::function<std::unique_ptr<FilmStripItemBase>()> Make() {
    return [] { return std::make_unique<T>(); };
}

const ItemKind kKinds[] = {
    {"single", Make<FilmStripSingleSubDesignItem>(), {"GlyphInFontIconsFF", "PreviewImage"}, {"IndexInSubDesigns"},
     true, true, false, false},
    {"in group", Make<FilmStripItemInGroup>(), {"GlyphInFontIconsFF", "PreviewImage"}, {"IndexInSubDesigns", "GroupID"},
     true, true, true, false},
    {"last in group", Make<FilmStripItemInGroup_Last>(), {"GlyphInFontIconsFF", "PreviewImage"},
     {"IndexInSubDesigns", "GroupID"}, true, true, true, false},
    {"group header", Make<FilmStripGroupHeaderItem>(), {}, {"GroupID"}, false, false, true, false},
    {"group summary", Make<FilmStripGroupSubDesignsItem>(), {"PreviewImage"}, {"GroupID", "IndicesOfSubDesigns"},
     false, false, true, true},
    {"icon", Make<FilmStripIconItem>(), {}, {}, false, false, false, false},
    {"empty start", Make<FilmStripEmptyStartItem>(), {}, {}, false, false, false, false},
    {"empty end", Make<FilmStripEmptyEndItem>(), {}, {"IndexOfLastSubDesign"}, false, false, false, false},
};

// A value other than the property's current one.
QVariant Other(const QVariant& current) {
    switch (current.typeId()) {
    case QMetaType::Bool: return !current.toBool();
    case QMetaType::Int: return current.toInt() + 5;
    case QMetaType::QString: return current.toString() + QStringLiteral("7");
    case QMetaType::QUrl: return QUrl(QStringLiteral("image://preview/%1").arg(current.toUrl().toString().size()));
    default: return QVariant::fromValue(QList<int>{1, 2});
    }
}

TEST(FilmStripItemModels, NewItemsHoldTheirInitialValues) {
    for (const ItemKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const auto item = kind.make();
        EXPECT_EQ(item->Number(), QString(""));
        EXPECT_FALSE(item->Number().isNull());
        EXPECT_FALSE(item->IsDragging());
        EXPECT_FALSE(item->IsDragOver());
        EXPECT_FALSE(item->IsSelected());
        EXPECT_EQ(dynamic_cast<IFilmStripItemWithGlyph*>(item.get()) != nullptr, kind.glyph);
        EXPECT_EQ(dynamic_cast<IFilmStripItemWithIndexOfSubDesign*>(item.get()) != nullptr, kind.index);
        EXPECT_EQ(dynamic_cast<IFilmStripItemWithGroupID*>(item.get()) != nullptr, kind.group);
        EXPECT_EQ(dynamic_cast<IFilmStripItemWithPreviewImage*>(item.get()) != nullptr, kind.preview);
        if (auto* single = dynamic_cast<FilmStripSingleSubDesignItem*>(item.get())) {
            EXPECT_EQ(single->IndexInSubDesigns(), -1);
            EXPECT_EQ(single->GlyphInFontIconsFF(), QString(""));
            EXPECT_TRUE(single->PreviewImage().isEmpty());
        }
    }
    EXPECT_EQ(FilmStripEmptyEndItem().IndexOfLastSubDesign(), -1);
    EXPECT_EQ(FilmStripIconItem().EmptyStartItem(), nullptr);
    FilmStripGroupSubDesignsItem first, second;
    first.IndicesOfSubDesigns().append(3);
    EXPECT_TRUE(second.IndicesOfSubDesigns().isEmpty()) << "each item has a list of its own";
    const FilmStripGroupHeaderItem header;
    EXPECT_EQ(header.GlyphInFontIconsFF(), QString(QChar(0xE939)));
    EXPECT_EQ(header.GlyphInFontIconsFF(), QString(QChar(0xE939)));
}

TEST(FilmStripItemModels, OnlyChangesOfNotifyingPropertiesAreAnnounced) {
    for (const ItemKind& kind : kKinds) {
        const auto item = kind.make();
        QStringList raised;
        QObject::connect(item.get(), &shell::BindableBase::propertyRaised, [&](const QString& n) { raised << n; });
        const QStringList notifying = QStringList{"Number", "IsDragging", "IsDragOver", "IsSelected"} + kind.notifying;
        for (const QString& property : notifying + kind.plain) {
            SCOPED_TRACE(std::string(kind.name) + " " + property.toStdString());
            const QByteArray name = property.toLatin1();
            const QVariant current = item->property(name);
            ASSERT_TRUE(current.isValid());
            const QMetaProperty meta = item->metaObject()->property(item->metaObject()->indexOfProperty(name));
            EXPECT_EQ(meta.hasNotifySignal(), notifying.contains(property));
            raised.clear();
            ASSERT_TRUE(item->setProperty(name, current));
            EXPECT_TRUE(raised.isEmpty()) << "the same value again";
            ASSERT_TRUE(item->setProperty(name, Other(current)));
            EXPECT_NE(item->property(name), current);
            EXPECT_EQ(raised, notifying.contains(property) ? QStringList{property} : QStringList());
        }
    }
}

} // namespace
