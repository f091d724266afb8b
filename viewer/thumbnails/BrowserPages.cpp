/*
 * Pages a file list by CellsPerPage: countPages gives the Counts that cellsOnPage reads, fileIndex
 * maps a page and cell back to the list, and the rest serve the page list and its buttons.
 */
#include "viewer/thumbnails/BrowserPages.h"

#include <array>
#include <charconv>

namespace BrowserPages {

Counts countPages(int fileCount)
{
    if (fileCount <= 0)
        return {};
    Counts counts;
    counts.pageCount = fileCount / CellsPerPage;
    counts.lastPageCount = CellsPerPage;
    // A remainder adds a short last page: 23 files give 2 full pages, then 3 on page 3; 20 files
    // stay at 2 pages with 10 on the last.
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
    // Page 2, cell 3 gives index 13.
    return (page - 1) * CellsPerPage + cell;
}

namespace {

void appendNumber(QString &text, int number)
{
    std::array<char, 16> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    text.append(QLatin1StringView(digits.data(), written.ptr));
}

} // namespace

// Built in one string: a card dump's page list has hundreds of items.
QString pageItemText(int page, int pageCount, const QString &ofWord)
{
    QString text;
    // Room for two ints of up to 11 characters each and the two spaces.
    text.reserve(2 * 11 + 2 + ofWord.size());
    appendNumber(text, page);
    text.append(QLatin1Char(' '));
    text.append(ofWord);
    text.append(QLatin1Char(' '));
    appendNumber(text, pageCount);
    return text;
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
