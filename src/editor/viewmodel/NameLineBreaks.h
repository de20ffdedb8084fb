#pragma once
// Names typed into the right panel's entries: the entry's Enter leaves line
// breaks (CR, LF, U+2028) that are no part of the name.
#include <QString>

namespace editor {

inline bool IsNameLineBreak(QChar c) { return c == u'\r' || c == u'\n' || c == QChar(0x2028); }

// The name without the line breaks at either end; other space stays.
inline QString WithoutEndLineBreaks(const QString& name) {
    qsizetype begin = 0, end = name.size();
    while (begin < end && IsNameLineBreak(name[begin]))
        ++begin;
    while (end > begin && IsNameLineBreak(name[end - 1]))
        --end;
    return name.mid(begin, end - begin);
}

} // namespace editor
