#pragma once
// The new-canvas popup's answer under "NewProjectSize": the size of the
// document to start, in millimetres.
#include <QMetaType>
#include <QObject>

namespace editor {

struct NewProjectSize {
    Q_GADGET
    Q_PROPERTY(float WidthInMm MEMBER WidthInMm)
    Q_PROPERTY(float HeightInMm MEMBER HeightInMm)

public:
    static constexpr const char* Key = "NewProjectSize";

    float WidthInMm = 0;
    float HeightInMm = 0;

    friend bool operator==(const NewProjectSize&, const NewProjectSize&) = default;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::NewProjectSize)
