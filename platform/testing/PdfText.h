#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// What poppler's pdftotext reads from a PDF, for tests of printed pages. Each function
// answers nothing when pdftotext is not installed or cannot read the file; a test then skips
// with a message.
namespace PdfText {

bool available();

// The text; options go to pdftotext before the file ("-layout").
std::optional<QString> text(const QString &path, const QStringList &options = {});

struct Word
{
    QString text;
    QRectF box; // in points from the page's top left corner
};

struct Page
{
    QSizeF size; // in points
    QList<Word> words;
};

// The pages with every word and where it stands.
std::optional<QList<Page>> pages(const QString &path);

} // namespace PdfText
