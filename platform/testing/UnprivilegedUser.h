#pragma once

#include <QStringList>

#include <optional>

#include <sys/types.h>

// A case that must see the system deny a permission runs as a user without privileges: as
// root every permission is granted, and a file without read permission would be read.
namespace UnprivilegedUser {

struct Account
{
    uid_t user;
    gid_t group;
};

// The account to run such a case as, asked before any child is made: "nobody" when the tests
// run as root; none when they run as a user of their own, whom the permissions bind already
// (and when the system knows no such account).
std::optional<Account> whenRoot();

// Gives each path, and everything in it, to the account, so that the case finds its folders
// and files its own.
bool handOver(const Account &account, const QStringList &paths);

// Whether the account can pass through every folder above path (a folder handed over to it
// is its own): a test folder under a TMPDIR of root's own cannot be reached.
bool canReach(const Account &account, const QString &path);

// In the case's child process: becomes the account for good; false when it cannot.
bool become(const Account &account);

} // namespace UnprivilegedUser
