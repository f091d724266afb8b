/*
 * Builds the table of symbolic-link cases, lays each one out on disk and checks afterwards that
 * only the intended file changed. cases() crosses folder permissions, link owner, whether the
 * chain ends at an existing file, how many of the runner's own links come first, and where the
 * link stands in the path. make() creates the folders, the end file and the links, then gives the
 * case's link and folder away. LinkCaseTest::makeCase snapshots every entry before the action, and
 * expectKept compares that snapshot and the end file with what the case's outcome requires.
 */
#include "platform/testing/SharedFolderLinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <utility>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SharedFolderLinks {
namespace {

// The chain length the cases take as the most the system follows; a chain of one link more is
// expected to be refused as a loop.
constexpr int linksTheSystemFollows = 40;

struct FolderKind
{
    Folder folder;
    const char *name;
    mode_t mode;
};

constexpr FolderKind folderKinds[] = {
    {Folder::OpenToAllSticky, "OpenToAllSticky", 01777},
    {Folder::OpenToAll, "OpenToAll", 0777},
    {Folder::Sticky, "Sticky", 01775},
    {Folder::Plain, "Plain", 0755},
};

const FolderKind &kindOf(Folder folder)
{
    return *std::find_if(std::begin(folderKinds), std::end(folderKinds),
                         [folder](const FolderKind &kind) { return kind.folder == folder; });
}

QString ownerName(Owner owner)
{
    return owner == Owner::Runner ? QStringLiteral("OwnLink")
           : owner == Owner::FolderOwner ? QStringLiteral("FolderOwnersLink")
                                         : QStringLiteral("AnotherUsersLink");
}

Outcome outcomeOf(Folder folder, Owner owner)
{
    // Only another user's link in a folder that is both open to all and sticky is refused; the
    // same link in OpenToAll, or the folder owner's link in OpenToAllSticky, is followed.
    return folder == Folder::OpenToAllSticky && owner == Owner::AnotherUser ? Outcome::ForeignLinkRefused
                                                                           : Outcome::Followed;
}

// Users the tests never run as: another user, and a folder's owner that is neither.
uid_t anotherUser()
{
    return ::geteuid() == 65534 ? 65533 : 65534;
}

uid_t folderOwner()
{
    // The first id in the range that is not the runner's and has no user-database entry; 64999 is
    // returned when every id there is taken.
    for (uid_t user = 61000; user < 65000; ++user) {
        if (user != ::geteuid() && !::getpwuid(user))
            return user;
    }
    return 64999;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool link(const QString &target, const QString &link)
{
    return ::symlink(native(target).constData(), native(link).constData()) == 0;
}

QString inFolder(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString liveName(bool live)
{
    return live ? QStringLiteral("_ToAFile") : QStringLiteral("_ToNoFile");
}

// The case's link and its folder given to their owners, and the folder its permissions; why
// not, when this run cannot give a file away.
QString giveAway(const Case &each, const QString &caseLink, const QString &caseFolder)
{
    const uid_t linkOwner = each.owner == Owner::Runner        ? ::geteuid()
                            : each.owner == Owner::FolderOwner ? folderOwner()
                                                               : anotherUser();
    // lchown gives away the link itself rather than what it leads to. A folder that cannot be
    // given away skips only the FolderOwner cases, whose link must share the folder's owner.
    const bool folderGiven = ::chown(native(caseFolder).constData(), folderOwner(), gid_t(-1)) == 0;
    if (::lchown(native(caseLink).constData(), linkOwner, gid_t(-1)) != 0
        || (!folderGiven && each.owner == Owner::FolderOwner))
        return QStringLiteral("only root can give a link or a folder to another user");
    if (::chmod(native(caseFolder).constData(), kindOf(each.folder).mode) != 0)
        return QStringLiteral("the folder's permissions could not be set");
    return {};
}

} // namespace

const std::vector<Case> &cases()
{
    // Built once, on the first call: 4 folder kinds × 3 owners × 2 ends make 24 cases, then come 2
    // chain cases, 2 length cases and 2 places × 2 folders × 3 owners × 2 ends = 24 path cases, 52
    // in all.
    static const std::vector<Case> table = [] {
        std::vector<Case> all;
        for (const FolderKind &kind : folderKinds) {
            for (const Owner owner : {Owner::Runner, Owner::FolderOwner, Owner::AnotherUser}) {
                for (const bool live : {true, false}) {
                    all.push_back({QLatin1String(kind.name) + QLatin1Char('_') + ownerName(owner) + liveName(live),
                                   kind.folder, owner, live, 0, outcomeOf(kind.folder, owner)});
                }
            }
        }
        // The rule holds at every link of a chain, not only at the first.
        for (const bool live : {true, false}) {
            // With one own link first, the written name is the runner's link leading to the
            // foreign link, so the refusal has to come at the second link of the chain.
            all.push_back({QStringLiteral("OwnLinkTo_OpenToAllSticky_AnotherUsersLink") + liveName(live),
                           Folder::OpenToAllSticky, Owner::AnotherUser, live, 1, Outcome::ForeignLinkRefused});
        }
        // With 39 own links, the chain holds 39 hops plus the case's link to the end, 40 links in
        // all, and is followed; with 40 own links it holds 41 and is refused.
        all.push_back({QStringLiteral("AsManyLinksAsTheSystemFollows"), Folder::Plain, Owner::Runner, true,
                       linksTheSystemFollows - 1, Outcome::Followed});
        all.push_back({QStringLiteral("OneLinkMoreThanTheSystemFollows"), Folder::Plain, Owner::Runner, true,
                       linksTheSystemFollows, Outcome::LoopRefused});
        // A folder of the way is a link too, in the file's path or in where a link leads.
        for (const auto &[place, placeName] : {std::pair{Place::MiddlePart, "MiddlePart_"},
                                               std::pair{Place::PartOfATarget, "PartOfALinksTarget_"}}) {
            for (const Folder folder : {Folder::OpenToAllSticky, Folder::Plain}) {
                for (const Owner owner : {Owner::Runner, Owner::FolderOwner, Owner::AnotherUser}) {
                    for (const bool live : {true, false}) {
                        all.push_back({QLatin1String(placeName) + QLatin1String(kindOf(folder).name) + QLatin1Char('_')
                                           + ownerName(owner) + liveName(live),
                                       folder, owner, live, 0, outcomeOf(folder, owner), place});
                    }
                }
            }
        }
        return all;
    }();
    return table;
}

void PrintTo(const Case &each, std::ostream *out)
{
    *out << each.name.toStdString();
}

Made make(const Case &each, const QString &folder, const QString &name, const QString &scratch)
{
    Made made;
    const QString ends = inFolder(scratch, QStringLiteral("ends"));
    const QString chain = inFolder(scratch, QStringLiteral("chain"));
    const QString links = inFolder(scratch, QStringLiteral("links"));
    const QString folderItself = QDir::cleanPath(folder);
    made.written = inFolder(folder, name);
    made.end = inFolder(ends, name);
    made.folders = QStringList{folder, scratch};
    QString caseFolder;
    QStringList needed{ends};
    switch (each.place) {
    case Place::LastPart:
        // With own links first, the case's link lies in the scratch links folder, and that folder
        // takes the case's owner and permissions.
        caseFolder = each.ownLinksBefore == 0 ? folder : links;
        made.caseLink = inFolder(caseFolder, name);
        needed << folder << chain << caseFolder;
        break;
    case Place::MiddlePart:
        // The written file's folder is itself the case's link, so its parent becomes the case's
        // folder; for folder .../shared/folder, the link is .../shared/folder, lying in
        // .../shared.
        caseFolder = QFileInfo(folderItself).path();
        made.caseLink = folderItself;
        made.folders = QStringList{caseFolder, scratch};
        needed << caseFolder;
        break;
    case Place::PartOfATarget:
        caseFolder = links;
        // links/via is the case's link and leads to the ends folder, and the written name links to
        // via/name, so the case's link is met while resolving another link's target.
        made.caseLink = inFolder(links, QStringLiteral("via"));
        needed << folder << links;
        break;
    }
    for (const QString &path : needed) {
        if (!QDir().mkpath(path)) {
            made.skipped = QStringLiteral("the folder %1 could not be made").arg(path);
            return made;
        }
    }
    // The written path's folder is itself the link: an empty folder made before gives way.
    if (each.place == Place::MiddlePart && QFileInfo::exists(folderItself) && !QDir().rmdir(folderItself)) {
        made.skipped = QStringLiteral("the folder %1 is not empty").arg(folderItself);
        return made;
    }
    if (each.live) {
        QFile end(made.end);
        if (!end.open(QIODevice::WriteOnly) || end.write(oldBytes) != qint64(sizeof oldBytes - 1)) {
            made.skipped = QStringLiteral("the file at the chain's end could not be made");
            return made;
        }
    }
    // Each link and what it leads to, the case's link last.
    QList<std::pair<QString, QString>> chainLinks;
    if (each.place == Place::LastPart) {
        // The runner's own links lead from the written name, one after the other, to the case's link.
        QStringList hops;
        for (int hop = 0; hop < each.ownLinksBefore; ++hop)
            hops << (hop == 0 ? made.written : inFolder(chain, QStringLiteral("hop%1").arg(hop)));
        hops << made.caseLink;
        // For two own links the hops are written, chain/hop1 and caseLink, giving the links
        // written→hop1 and hop1→caseLink, then caseLink→end.
        for (qsizetype i = 0; i + 1 < hops.size(); ++i)
            chainLinks.append({hops[i], hops[i + 1]});
        chainLinks.append({made.caseLink, made.end});
    } else {
        if (each.place == Place::PartOfATarget)
            chainLinks.append({made.written, inFolder(made.caseLink, name)});
        chainLinks.append({made.caseLink, ends});
    }
    for (const auto &[at, target] : chainLinks) {
        if (!link(target, at)) {
            made.skipped = QStringLiteral("the link %1 could not be made").arg(at);
            return made;
        }
    }
    // An empty reason means the case is set up; otherwise the test skips with it, so cases whose
    // link belongs to someone else run only where chown is permitted.
    made.skipped = giveAway(each, made.caseLink, caseFolder);
    return made;
}

QString reason(const Case &each, const Made &made)
{
    if (each.outcome == Outcome::LoopRefused)
        return QStringLiteral("its symbolic links lead round in a loop");
    return QStringLiteral("the link %1 belongs to another user and lies in a folder that every user may write to; "
                          "such a link is not followed")
        .arg(made.caseLink);
}

std::optional<QByteArray> bytesAt(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString everythingIn(const QStringList &folders, const QString &except)
{
    QStringList entries;
    for (const QString &folder : folders) {
        // Walks every entry below each folder, hidden ones included, and reads each with lstat, so
        // a link's own mode, owner and target go into the snapshot.
        QDirIterator inside(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
        while (inside.hasNext()) {
            const QString path = inside.next();
            // The chain's end is left out because a followed case changes it; its bytes are
            // checked on their own.
            if (path == except)
                continue;
            struct stat facts {};
            if (::lstat(native(path).constData(), &facts) != 0)
                continue;
            // Each line holds the path, the octal mode and the owner id, plus a link's target or a
            // file's bytes in hex; the sort makes the text independent of the walk's order.
            QString entry = QStringLiteral("%1 %2 %3").arg(path).arg(facts.st_mode, 0, 8).arg(facts.st_uid);
            if (S_ISLNK(facts.st_mode))
                entry += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
            else if (S_ISREG(facts.st_mode))
                entry += QStringLiteral(" holds ") + QString::fromLatin1(bytesAt(path).value_or("?").toHex());
            entries << entry;
        }
    }
    entries.sort();
    return entries.join(QLatin1Char('\n'));
}

void expectKept(const Case &each, const Made &made, const QString &before, bool written, const QString &told)
{
    const std::optional<QByteArray> end = bytesAt(made.end);
    EXPECT_EQ(everythingIn(made.folders, made.end), before) << "something besides the chain's end changed";
    // A followed case must report success and have changed the end file; a refused one must report
    // the case's reason and leave the end file as it was, or absent.
    if (each.outcome == Outcome::Followed) {
        EXPECT_TRUE(written) << told.toStdString();
        EXPECT_TRUE(end && *end != oldBytes) << "the chain's end was not written";
        return;
    }
    EXPECT_FALSE(written) << "the write went through";
    EXPECT_TRUE(told.contains(reason(each, made))) << told.toStdString();
    if (each.live)
        EXPECT_EQ(end, QByteArray(oldBytes)) << "the file at the chain's end changed";
    else
        EXPECT_FALSE(end.has_value()) << "a file was made at the chain's end";
}

void LinkCaseTest::makeCase(const QString &name, const QString &folder)
{
    // An empty folder means the default shared/folder inside the test's own folder; scratch always
    // lies there.
    made = make(GetParam(), folder.isEmpty() ? own.filePath(QStringLiteral("shared/folder")) : folder, name,
                own.filePath(QStringLiteral("scratch")));
    if (!made.skipped.isEmpty())
        GTEST_SKIP() << made.skipped.toStdString();
    // Taken after setup, so expectKept compares against the case as built.
    before = everythingIn(made.folders, made.end);
}

void LinkCaseTest::expectKept(bool written, const QString &told) const
{
    SharedFolderLinks::expectKept(GetParam(), made, before, written, told);
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name.toStdString();
}

} // namespace SharedFolderLinks
