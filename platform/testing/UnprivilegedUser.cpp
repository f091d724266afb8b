/*
 * Lets tests that run as root act as the nobody account: whenRoot finds that account, handOver
 * gives paths to it, canReach checks that it can search every folder above a path, and become
 * switches the process to it.
 */
#include "platform/testing/UnprivilegedUser.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UnprivilegedUser {

// Empty when the effective user is not root or when the system has no nobody account.
std::optional<Account> whenRoot()
{
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    return Account{nobody->pw_uid, nobody->pw_gid};
}

bool handOver(const Account &account, const QStringList &paths)
{
    const auto give = [&](const QString &path) {
        return ::lchown(QFile::encodeName(path).constData(), account.user, account.group) == 0;
    };
    bool given = true;
    for (const QString &path : paths) {
        // give runs first, so one failure does not stop the remaining changes, and the result is
        // false if any change of owner failed.
        given = give(path) && given;
        // A symbolic link to a folder has its own owner changed through lchown but is never
        // descended into.
        if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink())
            continue;
        QDirIterator inside(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
        while (inside.hasNext())
            given = give(inside.next()) && given;
    }
    return given;
}

bool canReach(const Account &account, const QString &path)
{
    for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.isRoot(); folder = QFileInfo(folder.absolutePath())) {
        struct stat facts {};
        if (::stat(QFile::encodeName(folder.absoluteFilePath()).constData(), &facts) != 0)
            return false;
        // The owner's bit decides whenever the account owns the folder, even if the group or
        // others bit would allow the search.
        const mode_t passes = facts.st_uid == account.user    ? S_IXUSR
                              : facts.st_gid == account.group ? S_IXGRP
                                                              : S_IXOTH;
        if (!(facts.st_mode & passes))
            return false;
    }
    return true;
}

bool become(const Account &account)
{
    // Groups are dropped and set before setuid, because afterwards the process can no longer
    // change them; the last test confirms the switch took effect.
    return ::setgroups(0, nullptr) == 0 && ::setgid(account.group) == 0 && ::setuid(account.user) == 0
        && ::geteuid() == account.user;
}

} // namespace UnprivilegedUser
