#pragma once
// One argument of a composite-format text: text, a whole number or a real number.
#include <QString>
#include <variant>

namespace shell {

class FormatArgument {
public:
    using Value = std::variant<QString, qlonglong, qulonglong, double>;

    FormatArgument(const QString& text) : _value(text) {}
    FormatArgument(const char* text) : _value(QString::fromUtf8(text)) {}
    FormatArgument(int value) : _value(qlonglong(value)) {}
    FormatArgument(long value) : _value(qlonglong(value)) {}
    FormatArgument(long long value) : _value(qlonglong(value)) {}
    FormatArgument(unsigned value) : _value(qulonglong(value)) {}
    FormatArgument(unsigned long value) : _value(qulonglong(value)) {}
    FormatArgument(unsigned long long value) : _value(qulonglong(value)) {}
    FormatArgument(float value) : _value(double(value)) {}
    FormatArgument(double value) : _value(value) {}

    const Value& value() const { return _value; }

private:
    Value _value;
};

} // namespace shell
