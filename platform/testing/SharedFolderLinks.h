#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

// One table of links where a file is to be written, held against every writer that follows
// links itself, so that all keep the system's rule for links in shared folders alike: a link
// in a folder that is sticky and writable by all (a /tmp-like folder) is followed only when it
// belongs to the user running the program or to the folder's owner; otherwise nothing is
// written anywhere. The rule holds wherever the link stands: as the file's own name, as a
// folder of its path, or as a folder of where another link leads. The table also holds a chain
// as long as the system follows and one link longer. Links and folders of other users are made
// by changing their owner, which only root can do: elsewhere those cases are skipped with the
// reason.
namespace SharedFolderLinks {

enum class Folder {
    OpenToAllSticky, // 1777, as /tmp
    OpenToAll,       // 0777, not sticky
    Sticky,          // 1775, writable by its group but not by others
    Plain,           // 0755
};

enum class Owner { Runner, FolderOwner, AnotherUser };

enum class Outcome { Followed, ForeignLinkRefused, LoopRefused };

// Where the case's link stands on the way to the file.
enum class Place {
    LastPart,     // the file's own name (after the runner's links before it, if any)
    MiddlePart,   // the folder the file is written into
    PartOfATarget, // a folder of where the runner's own link, the file's name, leads
};

struct Case
{
    QString name;
    Folder folder;      // the folder of the case's link
    Owner owner;        // of the case's link
    bool live;          // the chain ends at a file; else at a name not yet taken
    int ownLinksBefore; // the runner's links in plain folders that lead to the case's link
    Outcome outcome;
    Place place = Place::LastPart;
};

const std::vector<Case> &cases();
void PrintTo(const Case &each, std::ostream *out);

// What a live end holds before the write.
inline constexpr char oldBytes[] = "old bytes";

struct Made
{
    QString skipped;   // why the case could not be made here; empty when it was
    QString written;   // the path the writer is given
    QString caseLink;  // the case's link, as the chain names it
    QString end;       // where the chain ends (through a folder link: the file in the folder it leads to)
    QStringList folders; // every folder the case made or changed, to see that nothing else changed
};

// Makes the case for a writer of name in folder (made when missing): the name is the first
// link of the chain, or, where the case's link is a middle part, folder itself is that link
// (an empty folder there is replaced by it). What else the chain needs goes into scratch, an
// empty folder of the test's own.
Made make(const Case &each, const QString &folder, const QString &name, const QString &scratch);

// The reason a refused write gives, as every writer words it in English.
QString reason(const Case &each, const Made &made);

// Every entry in the folders, with its kind, owner, permissions, where it leads and its bytes,
// except the entry at except: two equal prints say that nothing else was written.
QString everythingIn(const QStringList &folders, const QString &except = {});

// Holds a writer's run to the case: written (the writer's own verdict) only where the case is
// followed, and then the chain's end holds new bytes and nothing else changed; where it is
// refused, told (what the writer said) gives the reason and nothing changed anywhere.
// before is everythingIn(made.folders, made.end) from before the write.
void expectKept(const Case &each, const Made &made, const QString &before, bool written, const QString &told);

// A writer's test over the table, one case a test.
class LinkCaseTest : public testing::TestWithParam<Case>
{
protected:
    // Makes the case for the writer's file name in folder (one of the test's own when none is
    // given) and takes the print of everything before the write; skips the test where this run
    // cannot make the case (IsSkipped() tells).
    void makeCase(const QString &name, const QString &folder = {});
    void expectKept(bool written, const QString &told) const;
    QString reason() const { return SharedFolderLinks::reason(GetParam(), made); }

    QTemporaryDir own;
    Made made;
    QString before;
};

// The case's name, as the test's name carries it.
std::string caseName(const testing::TestParamInfo<Case> &info);

} // namespace SharedFolderLinks
