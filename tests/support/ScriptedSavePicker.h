#pragma once
// The system's save dialog, which an offscreen test cannot drive: it answers
// what the test set (none: cancelled) and counts how often it was asked.
// While it is open, as the system's dialog would be, the test may act
// (whileAsked).
#include "shell/platform/ISaveFilePicker.h"

#include <functional>
#include <optional>

namespace testing_support {

struct ScriptedSavePicker final : shell::ISaveFilePicker {
    std::optional<QString> answer;
    int asked = 0;
    QString suggested; // what the last pick was offered
    std::function<void()> whileAsked;
    std::optional<QString> PickSaveFile(const QString& suggestion, const QString&, const QStringList&) override {
        ++asked;
        suggested = suggestion;
        if (whileAsked)
            whileAsked();
        return answer;
    }
};

} // namespace testing_support
