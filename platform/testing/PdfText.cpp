/*
 * Runs pdftotext as a child process and parses what it prints. text() returns the standard output,
 * and pages() asks for the -bbox form and pulls page sizes and word boxes out of it with regular
 * expressions. Both return nullopt when the tool is missing or fails, or when it runs longer than
 * 30 seconds.
 */
#include "platform/testing/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace PdfText {
namespace {

double number(const QRegularExpressionMatch &match, const char *name)
{
    return match.captured(QString::fromLatin1(name)).toDouble();
}

} // namespace

bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::optional<QString> text(const QString &path, const QStringList &options)
{
    if (!available())
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{path, QStringLiteral("-")});
    // A timeout, a crash and a nonzero exit code all count as an unreadable file.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::optional<QList<Page>> pages(const QString &path)
{
    const std::optional<QString> html = text(path, {QStringLiteral("-bbox")});
    if (!html)
        return std::nullopt;
    static const QRegularExpression pageTag(
        QStringLiteral(R"re(<page width="(?<w>[\d.]+)" height="(?<h>[\d.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="(?<x0>[\d.-]+)" yMin="(?<y0>[\d.-]+)" xMax="(?<x1>[\d.-]+)" yMax="(?<y1>[\d.-]+)">(?<text>[^<]*)</word>)re"));
    QList<Page> found;
    // Splitting on the closing tag gives one part per page; a part without a page tag, such as the
    // text after the last page, is skipped.
    for (const QString &part : html->split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch page = pageTag.match(part);
        if (!page.hasMatch())
            continue;
        Page &added = found.emplace_back();
        added.size = QSizeF(number(page, "w"), number(page, "h"));
        for (const QRegularExpressionMatch &word : wordTag.globalMatch(part)) {
            const QPointF topLeft(number(word, "x0"), number(word, "y0"));
            const QPointF bottomRight(number(word, "x1"), number(word, "y1"));
            // The word text arrives HTML-escaped and is turned back into plain text, so "&amp;"
            // becomes "&".
            added.words.append({QTextDocumentFragment::fromHtml(word.captured(QStringLiteral("text"))).toPlainText(),
                                QRectF(topLeft, bottomRight)});
        }
    }
    return found;
}

} // namespace PdfText
