#include "common/strings/LocalizedText.h"
#include "common/strings/ProgramStringTables.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

// The program sources against the string tables: every id the code looks up is in its
// program's table in all three languages, and no text that a user reads is written in code
// as plain English beside the tables.
namespace {

QString sourceDir()
{
    return QString::fromLocal8Bit(std::getenv("PYRELLE_SOURCE_DIR"));
}

struct SourceFile
{
    QString path; // relative to the source folder
    QString text;
};

QList<SourceFile> sourcesIn(const QStringList &folders)
{
    QList<SourceFile> files;
    for (const QString &folder : folders) {
        QDirIterator it(sourceDir() + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            files.append({path.mid(sourceDir().size() + 1), QString::fromUtf8(file.readAll())});
        }
    }
    return files;
}

struct ProgramSources
{
    const char *program;
    QStringList folders;
    // The tables the code of these folders looks its ids up in: the download window runs in
    // Camfetch and in Viewer, and takes Viewer's ids there.
    std::function<QList<const StringTable *>()> tables;
};

void PrintTo(const ProgramSources &sources, std::ostream *out)
{
    *out << sources.program;
}

const ProgramSources programSources[] = {
    {"Viewer", {QStringLiteral("viewer"), QStringLiteral("imaging")},
     [] { return QList<const StringTable *>{&viewerStringTable()}; }},
    {"Camfetch", {QStringLiteral("camfetch"), QStringLiteral("downloadwindow")},
     [] { return QList<const StringTable *>{&camfetchStringTable(), &viewerStringTable()}; }},
    {"Focalis", {QStringLiteral("focalis")}, [] { return QList<const StringTable *>{&focalisStringTable()}; }},
};

// An id with its English default beside it: GetLangString(id, "…"), a helper's (id, "…"), a
// row {id, "…"} or the download window's row {DownloadText::…, camfetchId, viewerId, "…"}.
const QString defaultText = QStringLiteral("\\s*,\\s*(?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|QLatin1String)?\\(?\\s*\"");

const QString downloadRowStart = QStringLiteral("\\{\\s*DownloadText::\\w+\\s*,\\s*(\\w+)\\s*,\\s*(\\w+)\\s*,");

QList<int> idsUsedIn(const QString &code)
{
    static const QRegularExpression lookup(QStringLiteral("\\bGetLangString\\(\\s*(\\d+)\\s*,"));
    static const QRegularExpression withDefault(QStringLiteral("[({]\\s*(\\d{3})") + defaultText);
    static const QRegularExpression downloadRow(downloadRowStart);
    QSet<int> ids;
    for (const QRegularExpressionMatch &m : lookup.globalMatch(code))
        ids << m.captured(1).toInt();
    for (const QRegularExpressionMatch &m : withDefault.globalMatch(code))
        ids << m.captured(1).toInt();
    // A row may lack a Viewer id (a named constant stands there).
    for (const QRegularExpressionMatch &m : downloadRow.globalMatch(code)) {
        for (const int column : {1, 2}) {
            bool isNumber = false;
            const int id = m.captured(column).toInt(&isNumber);
            if (isNumber)
                ids << id;
        }
    }
    return ids.values();
}

bool hasAllLanguages(const StringTable &table, int id)
{
    for (const int offset : {0, kGermanIdOffset, kSpanishIdOffset}) {
        if (table.text(id + offset).isEmpty())
            return false;
    }
    return true;
}

class StringTableUse : public testing::TestWithParam<ProgramSources>
{
};

TEST_P(StringTableUse, EveryIdTheCodeLooksUpIsInTheTableInEveryLanguage)
{
    const ProgramSources &sources = GetParam();
    const QList<SourceFile> files = sourcesIn(sources.folders);
    ASSERT_FALSE(files.isEmpty()) << "no sources below " << sourceDir().toStdString();
    int looked = 0;
    for (const SourceFile &file : files) {
        for (const int id : idsUsedIn(file.text)) {
            ++looked;
            bool found = false;
            for (const StringTable *table : sources.tables())
                found = found || hasAllLanguages(*table, id);
            EXPECT_TRUE(found) << file.path.toStdString() << ": id " << id
                               << " is missing in English, German or Spanish";
        }
    }
    EXPECT_GT(looked, 0);
}

// A literal in code, with where it stands.
struct Literal
{
    QString text;
    qsizetype at = 0;
};

// The string literals of C++ code, outside comments and character literals; literals that
// follow each other with only blanks between are one.
QList<Literal> literalsOf(const QString &code)
{
    QList<Literal> literals;
    qsizetype lastEnd = -1;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('/') && i + 1 < code.size() && code[i + 1] == QLatin1Char('/')) {
            i = code.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('/') && i + 1 < code.size() && code[i + 1] == QLatin1Char('*')) {
            i = code.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == QLatin1Char('\'')) {
            for (++i; i < code.size() && code[i] != QLatin1Char('\''); ++i) {
                if (code[i] == QLatin1Char('\\'))
                    ++i;
            }
        } else if (c == QLatin1Char('"')) {
            const bool continues = lastEnd >= 0 && code.mid(lastEnd, i - lastEnd).trimmed().isEmpty();
            if (!continues)
                literals.append({{}, i});
            for (++i; i < code.size() && code[i] != QLatin1Char('"'); ++i) {
                if (code[i] == QLatin1Char('\\'))
                    literals.last().text += code[++i];
                else
                    literals.last().text += code[i];
            }
            lastEnd = i + 1;
        }
    }
    return literals;
}

// The English default of a table lookup, an include, or a note for developers in an assertion,
// a compiler pragma or a log line.
bool isLookupDefaultOrForDevelopers(const QString &code, qsizetype at)
{
    static const QRegularExpression lookup(QStringLiteral("(?:[({,]\\s*\\d{3}") + defaultText.chopped(1)
                                           + QStringLiteral("|") + downloadRowStart
                                           + QStringLiteral("\\s*|#include\\s*)$"));
    static const QRegularExpression developers(QStringLiteral("\\b(?:Q_ASSERT_X|static_assert|_Pragma|qDebug|qInfo|qWarning|qCritical|qFatal)\\b"));
    const qsizetype from = std::max<qsizetype>(0, at - 120);
    if (lookup.match(code.mid(from, at - from)).hasMatch())
        return true;
    const qsizetype lineStart = code.lastIndexOf(QLatin1Char('\n'), at) + 1;
    return developers.match(code.mid(lineStart, at - lineStart)).hasMatch();
}

// Two lower-case words in a row: a sentence or a piece of one, not a name or a caption.
bool readsAsEnglishProse(const QString &text)
{
    static const QRegularExpression prose(QStringLiteral("\\b[a-z']{2,} [a-z']{2,}\\b"));
    return prose.match(text).hasMatch();
}

// Texts that stay English in every language: the system's own fixed texts, and the lettering
// of the logo picture.
const QSet<QString> &fixedEnglishTexts()
{
    static const QSet<QString> texts{
        QStringLiteral("Do you wish to continue copying?"),
        QStringLiteral("Do you wish to continue Transferring?"),
        QStringLiteral("Do you wish to continue Deleting?"),
        QStringLiteral("Are you sure you wish to delete"),
        QStringLiteral("the selected images from "),
        QStringLiteral("This application requires the video adapter to be set to 65535 (16 bit) or higher colors."),
        QStringLiteral("Enter Camera Horizontal Detector Size (in pixels)"),
        QStringLiteral("Enter Camera Vertical Detector Size (in pixels)"),
        QStringLiteral("thermal imaging"),
    };
    return texts;
}

// The code whose texts a user can read: the programs, and the layers below them outside the
// string tables. The platform's test tools speak only to developers.
struct CodeFolder
{
    const char *name;
    QString folder;
    QStringList skipped; // below the folder
};

void PrintTo(const CodeFolder &folder, std::ostream *out)
{
    *out << folder.name;
}

const CodeFolder codeFolders[] = {
    {"Viewer", QStringLiteral("viewer"), {}},
    {"Imaging", QStringLiteral("imaging"), {}},
    {"Camfetch", QStringLiteral("camfetch"), {}},
    {"DownloadWindow", QStringLiteral("downloadwindow"), {}},
    {"Focalis", QStringLiteral("focalis"), {}},
    {"Platform", QStringLiteral("platform"), {QStringLiteral("platform/testing/")}},
    {"Common", QStringLiteral("common"), {QStringLiteral("common/strings/")}},
};

class PlainEnglishInCode : public testing::TestWithParam<CodeFolder>
{
};

TEST_P(PlainEnglishInCode, NoTextForTheUserIsPlainEnglishInCode)
{
    const CodeFolder &code = GetParam();
    const QList<SourceFile> files = sourcesIn({code.folder});
    ASSERT_FALSE(files.isEmpty()) << "no sources below " << sourceDir().toStdString();
    for (const SourceFile &file : files) {
        if (std::any_of(code.skipped.begin(), code.skipped.end(),
                        [&file](const QString &skipped) { return file.path.startsWith(skipped); }))
            continue;
        for (const Literal &literal : literalsOf(file.text)) {
            if (!readsAsEnglishProse(literal.text) || fixedEnglishTexts().contains(literal.text)
                || isLookupDefaultOrForDevelopers(file.text, literal.at))
                continue;
            const qsizetype line = file.text.left(literal.at).count(QLatin1Char('\n')) + 1;
            ADD_FAILURE() << file.path.toStdString() << ':' << line << ": \"" << literal.text.toStdString()
                          << "\" is English in code; its text belongs in the string table";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllCode, PlainEnglishInCode, testing::ValuesIn(codeFolders),
                         [](const testing::TestParamInfo<CodeFolder> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(AllPrograms, StringTableUse, testing::ValuesIn(programSources),
                         [](const testing::TestParamInfo<ProgramSources> &info) {
                             return std::string(info.param.program);
                         });

} // namespace
