#include "viewer/thumbnails/BrowserPages.h"

namespace BrowserPages {

Counts countPages(int fileCount)
{
    if (fileCount <= 0)
        return {};
    Counts counts;
    counts.pageCount = fileCount / CellsPerPage;
    counts.lastPageCount = CellsPerPage;
    if (fileCount % CellsPerPage != 0) {
        counts.lastPageCount = fileCount % CellsPerPage;
        ++counts.pageCount;
    }
    return counts;
}

int cellsOnPage(int page, const Counts &counts)
{
    if (page < 1 || page > counts.pageCount)
        return 0;
    return page == counts.pageCount ? counts.lastPageCount : CellsPerPage;
}

int fileIndex(int page, int cell)
{
    return (page - 1) * CellsPerPage + cell;
}

QString pageItemText(int page, int pageCount, const QString &ofWord)
{
    return QStringLiteral("%1 %2 %3").arg(page).arg(ofWord).arg(pageCount);
}

std::optional<Buttons> buttonsFor(int page, int pageCount)
{
    if (pageCount <= 1)
        return Buttons{false, false};
    if (page == 1)
        return Buttons{false, true};
    if (page > 1 && page < pageCount)
        return Buttons{true, true};
    if (page == pageCount)
        return Buttons{true, false};
    return std::nullopt;
}

} // namespace BrowserPages
