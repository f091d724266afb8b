#include "viewer/thumbnails/ListingSorter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The browser's order said plainly: by the case-folded names, names that fold alike by
// their own code units.
QStringList plainlySorted(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const QString foldedA = a.toCaseFolded(), foldedB = b.toCaseFolded();
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return names;
}

QStringList sortedBySorter(const QStringList &names)
{
    ListingSorter sorter;
    for (const QString &name : names) {
        const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            sorter.addAscii(name.toLatin1());
        else
            sorter.add(name);
    }
    return std::move(sorter).sorted().toStringList();
}

// Names as card dumps have them, in the directory's own order: counters of several widths
// behind one prefix, the prefix in either case, names alike far beyond the first sixteen
// letters, short names that begin longer ones, and letters from the given alphabet.
QStringList cardDumpNames(const QString &alphabet, int count, unsigned seed)
{
    std::mt19937 random(seed);
    const QStringList prefixes = {QStringLiteral("IMG"), QStringLiteral("img_"), QStringLiteral("Img_2007_0312_wall_"),
                                  QStringLiteral("IMG_2007_0312_WALL_"), QStringLiteral("a"), QString()};
    const QStringList extensions = {QStringLiteral(".SIT"), QStringLiteral(".sit"), QStringLiteral(".Sit")};
    std::uniform_int_distribution<int> anyPrefix(0, int(prefixes.size()) - 1), anyExtension(0, 2), digits(1, 6),
        letter(0, int(alphabet.size()) - 1), counter(0, 999999), letters(0, 2);
    QStringList names;
    while (names.size() < count) {
        QString name = prefixes[anyPrefix(random)];
        for (int i = letters(random); i > 0; --i)
            name += alphabet[letter(random)];
        name += QString::number(counter(random)).rightJustified(digits(random), QLatin1Char('0'), true);
        name += extensions[anyExtension(random)];
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

// Whatever letters the names hold, the sorter gives the plain order: plain ASCII folded on its
// bytes, Latin-1 letters packed as ASCII's are, and letters beyond (Greek, Cyrillic, a
// German sharp s that folds into two letters) packed in code units of their own.
TEST(ListingSorter, GivesTheOrderOfTheFoldedNamesThenTheNames)
{
    struct Case
    {
        const char *alphabet;
        QString letters;
    };
    const Case cases[] = {
        {"ASCII", QStringLiteral("aAbBzZ_-~09")},
        {"Latin-1", QStringLiteral("aA\u00e4\u00c4\u00f6\u00d6\u00ff\u00e9\u00c9")},
        {"beyond Latin-1", QStringLiteral("aA\u03a9\u03c9\u0416\u0436\u00df\u1e9e\u4e00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alphabet);
        for (const unsigned seed : {1u, 2u, 3u}) {
            const QStringList names = cardDumpNames(c.letters, 3000, seed);
            ASSERT_EQ(sortedBySorter(names), plainlySorted(names)) << "seed " << seed;
        }
    }
}

// Names alike up to their end or far beyond: a name that begins another comes first, and names
// that fold alike keep the order of their code units.
TEST(ListingSorter, OrdersNamesAlikeBeyondTheirFirstLetters)
{
    const QStringList names = {QStringLiteral("IMG_2007_0312_north_wall_2.SIT"),
                               QStringLiteral("img_2007_0312_NORTH_WALL_1.sit"),
                               QStringLiteral("IMG_2007_0312_north_wall_1.SIT"),
                               QStringLiteral("IMG_2007_0312_north_wall.SIT"),
                               QStringLiteral("IMG_2007_0312_north_wall_10.SIT"),
                               QStringLiteral("A.SIT"),
                               QStringLiteral("a.sit"),
                               QStringLiteral("A.SIT2")};
    EXPECT_EQ(sortedBySorter(names),
              QStringList({QStringLiteral("A.SIT"), QStringLiteral("a.sit"), QStringLiteral("A.SIT2"),
                           QStringLiteral("IMG_2007_0312_north_wall.SIT"),
                           QStringLiteral("IMG_2007_0312_north_wall_1.SIT"),
                           QStringLiteral("img_2007_0312_NORTH_WALL_1.sit"),
                           QStringLiteral("IMG_2007_0312_north_wall_10.SIT"),
                           QStringLiteral("IMG_2007_0312_north_wall_2.SIT")}));
    EXPECT_EQ(sortedBySorter(names), plainlySorted(names));
}

TEST(ListedNames, ANameOutsideTheListingIsEmpty)
{
    ListingSorter sorter;
    sorter.addAscii("B.SIT");
    sorter.addAscii("a.sit");
    const ListedNames names = std::move(sorter).sorted();
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.at(0), QStringLiteral("a.sit"));
    EXPECT_EQ(names.at(1), QStringLiteral("B.SIT"));
    EXPECT_TRUE(names.at(2).isEmpty());
    EXPECT_TRUE(names.at(-1).isEmpty());
    EXPECT_TRUE(ListedNames().isEmpty());
}
