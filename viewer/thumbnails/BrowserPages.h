#pragma once

#include <QString>

#include <optional>

// The pages of ten thumbnail cells over a list of files.
namespace BrowserPages {

constexpr int CellsPerPage = 10;

struct Counts
{
    int pageCount = 0; // 0 for no file
    int lastPageCount = 0; // files on the last page, 1 … 10 (0 for no file)
};

Counts countPages(int fileCount);

// The cells page (from 1) fills.
int cellsOnPage(int page, const Counts &counts);

// The list index of the file that cell (0 … 9) of page (from 1) shows.
int fileIndex(int page, int cell);

// The page list's item of page n: "n of N" with the language's word for "of".
QString pageItemText(int page, int pageCount, const QString &ofWord);

// Which page buttons a page enables: First and Previous, Next and Last. No answer for a
// page outside 1 … pageCount when there are several pages (the buttons stay as they are).
struct Buttons
{
    bool firstAndPrevious = false;
    bool nextAndLast = false;
};
std::optional<Buttons> buttonsFor(int page, int pageCount);

} // namespace BrowserPages
