#pragma once
#include <QString>

namespace shell {

// A navigation never throws: a failure carries its cause as text.
struct NavigationResult {
    bool Success = false;
    QString Exception;

    static NavigationResult Ok() { return {true, {}}; }
    static NavigationResult Failed(QString why) { return {false, std::move(why)}; }
};

} // namespace shell
