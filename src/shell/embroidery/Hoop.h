#pragma once
// One embroidery hoop of a hoop list. Its size text and the two numbers the
// lists sort by come from the size name, else from the type code.
#include <QMetaType>
#include <QString>

#include <optional>

namespace shell {

struct Hoop {
    Q_GADGET
    Q_PROPERTY(QString Identifier MEMBER Identifier)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Size READ Size)

public:
    static constexpr const char* HoopTypeSeparator = "_HOOP_TYPE_";

    QString Identifier;
    QString HoopType;
    QString Name;
    float HeightInMillimeter = 0;
    float WidthInMillimeter = 0;
    QString HoopId;   // null when absent
    QString SizeName; // null when absent
    bool IsAvailable = false;

    // SizeName when present, else the type code after the separator with "X" as "x".
    QString Size() const;
    // The first run of digits in the first and second "x"-separated piece of
    // Size; none when that piece or its digits are missing.
    std::optional<int> Height() const;
    std::optional<int> Width() const;

    bool operator==(const Hoop&) const = default;
};

} // namespace shell

Q_DECLARE_METATYPE(shell::Hoop)
