// Joining runs of HPGL pen-down commands into one coordinate list.
#include "cutter/plot/PltGenerator.h"

namespace cutter {

namespace {

// "PD" and a list of numbers with at least one comma ("PD1,2", "PD-3,4,5,6"):
// the form the generator writes and the only one that joins.
bool isPenDownList(std::string_view command) {
    if (!command.starts_with("PD")) return false;
    const std::string_view list = command.substr(2);
    if (list.empty() || list.front() == ',') return false;
    bool comma = false;
    for (const char ch : list) {
        if (ch == ',')
            comma = true;
        else if (ch != '-' && (ch < '0' || ch > '9'))
            return false;
    }
    return comma;
}

} // namespace

std::string PltGenerator::MergePenDownCommands(std::string_view text) {
    std::string merged;
    merged.reserve(text.size());
    bool previousIsPenDownList = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find(';', pos);
        const std::string_view command = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        const bool isList = isPenDownList(command);
        if (isList && previousIsPenDownList) {
            // ";PD" between two lists becomes a comma.
            merged.back() = ',';
            merged.append(command.substr(2));
        } else {
            merged.append(command);
        }
        if (end == std::string_view::npos) break;
        merged.push_back(';');
        previousIsPenDownList = isList;
        pos = end + 1;
    }
    return merged;
}

} // namespace cutter
