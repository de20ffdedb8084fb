#include "controls/inputs/MeasurementControlDelegate.h"

#include "controls/inputs/NumberText.h"

namespace controls {

namespace {

constexpr double kMmPerInch = 25.4;
const QChar kInchMark = QLatin1Char('"');

// The text before the first occurrence of a unit; all of it when there is none.
QString CutBefore(const QString& text, QStringView unit) {
    const qsizetype at = text.indexOf(unit);
    return at < 0 ? text : text.left(at);
}

} // namespace

double MeasurementControlDelegate::ClampToRange(const NumericControl& control, double value) const {
    if (value < control.MinimumValue())
        value = control.MinimumValue();
    if (value > control.MaximumValue())
        value = control.MaximumValue();
    return value;
}

QString MeasurementControlDelegate::ValueAsMeasurementString(const NumericControl& control, double d) const {
    const bool whole = control.Precision() == NumericControl::Whole;
    if (m_measurementUnits == shell::MeasurementUnitsEnum::Imperial)
        return NumberText::Format(d / kMmPerInch, whole ? 2 : 3) + kInchMark;
    return NumberText::Format(d, whole ? 0 : 1) + QStringLiteral(" mm");
}

void MeasurementControlDelegate::ValuePropertyHandler(NumericControl& control, double d) {
    control.SetText(ValueAsMeasurementString(control, d));
}

void MeasurementControlDelegate::OnTextFocused(NumericControl& control) {
    QString text = control.Text();
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('m')))
        text.chop(1);
    while (text.endsWith(kInchMark))
        text.chop(1);
    control.SetText(text);
}

void MeasurementControlDelegate::OnTextCompleted(NumericControl& control) {
    QString text = CutBefore(control.Text(), u" mm");
    text = CutBefore(text, u"mm");
    text = CutBefore(text, u"\"");
    if (std::optional<double> typed = NumberText::Parse(text)) {
        if (m_measurementUnits == shell::MeasurementUnitsEnum::Imperial)
            *typed *= kMmPerInch;
        control.SetValue(ClampToRange(control, *typed));
    }
    control.SetText(ValueAsMeasurementString(control, control.Value()));
}

void MeasurementControlDelegate::Increment(NumericControl& control, double incrementValue) {
    control.SetValue(ClampToRange(control, control.Value() + incrementValue));
}

} // namespace controls
