#include "controls/inputs/AngleControlDelegate.h"

#include "controls/inputs/NumberText.h"

#include <cmath>

namespace controls {

namespace {

const QChar kDegree(0x00B0);

} // namespace

double AngleControlDelegate::ClampToRange(const NumericControl& control, double value) const {
    double r = std::fmod(value, 360.0);
    while (control.MinimumValue() >= r)
        r += 360;
    while (r > control.MaximumValue())
        r -= 360;
    return r;
}

QString AngleControlDelegate::ValueAsAngleString(const NumericControl& control, double d) const {
    return NumberText::Format(ClampToRange(control, d), 1) + kDegree;
}

void AngleControlDelegate::ValuePropertyHandler(NumericControl& control, double d) {
    control.SetText(ValueAsAngleString(control, d));
}

void AngleControlDelegate::OnTextFocused(NumericControl& control) {
    QString text = control.Text();
    while (text.endsWith(kDegree))
        text.chop(1);
    control.SetText(text);
}

void AngleControlDelegate::OnTextCompleted(NumericControl& control) {
    QString text = control.Text();
    if (const qsizetype at = text.indexOf(kDegree); at >= 0)
        text.truncate(at);
    if (text.isEmpty()) {
        control.SetValue(0);
    } else if (const std::optional<double> typed = NumberText::Parse(text)) {
        control.SetValue(ClampToRange(control, *typed));
    }
    control.SetText(ValueAsAngleString(control, control.Value()));
}

void AngleControlDelegate::Increment(NumericControl& control, double incrementValue) {
    control.SetValue(ClampToRange(control, control.Value() + incrementValue));
}

} // namespace controls
