#include "VaultFilesScroll.h"

#include <algorithm>

namespace pages {

bool VaultFilesScroll::Scrolled(double contentY, double contentHeight, double viewHeight, double viewWidth) {
    bool loadMore = false;
    if (m_scrollViewWidth == viewWidth) {
        const int y = int(contentY);
        const int end = int(contentHeight - viewHeight);
        loadMore = y > m_lastYScroll && end < y + EndMargin;
        m_lastYScroll = y;
    }
    m_scrollViewWidth = viewWidth;
    return loadMore;
}

double VaultFilesScroll::OffsetToShow(double cardTop, double contentHeight, double viewHeight) {
    return std::clamp(cardTop, 0.0, std::max(0.0, contentHeight - viewHeight));
}

} // namespace pages
