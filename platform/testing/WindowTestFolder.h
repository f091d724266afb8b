#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder of its own for the files that a window test opens or writes into. It lies under
// /tmp, not $TMPDIR: windows show these paths, so their text fit is checked with paths of
// the same length wherever the tests run. Two such folders differ only in their random
// part, which masked() hides, so that two windows opened alike read alike.
class WindowTestFolder : public QTemporaryDir
{
public:
    WindowTestFolder();

    // The text with the path of every window test folder in it replaced by "<folder>".
    static QString masked(QString text);
};
