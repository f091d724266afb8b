#pragma once

#include <QString>

// The folders the programs work in. Every folder text ends in "/".
class AppFolders
{
public:
    // Folder of the running executable.
    static QString programDir();
    // Stands the program in folder instead, as a test does to lay out the files beside it;
    // an empty folder puts it back beside the executable. Answers the folder it replaces.
    static QString setProgramDir(const QString &folder);

    // $XDG_CONFIG_HOME/pyrelle/ (default .config/pyrelle/ in the home folder of
    // FolderPlaces::home()), shared by all programs; created when first asked for, by the
    // writers' rule of links (see PathWalk). Empty when
    // XDG_CONFIG_HOME names no full path and the user has no home folder: the settings then
    // cannot be kept, and nothing is written in their stead.
    static QString configDir();
    // The config folder + name, or empty when there is no config folder.
    static QString configFile(const QString &name);
    // Why the config folder cannot hold the settings, in the user's language: something
    // other than a folder has its name (a file, a pipe, links that lead round in a loop, or
    // such a thing in place of a folder above it), or another user's link in a folder open to
    // all stands on its way. Empty when it is a folder, or there is none.
    static QString configDirRefusal();

    // A data file shipped with the suite (palette.dta, LENSINFO.DTA): beside the
    // executable, else in ../share/pyrelle/; empty when neither has anything of that name
    // (see FileFacts::isTaken).
    static QString shippedDataFile(const QString &name);

    // One private folder per process (mode 0700) for the working files ("tmp.bmp",
    // "SONVISTA.WAV" ...); made on first use and removed with its contents when the
    // process exits. Empty when it cannot be made.
    static QString privateTempDir();

    // The private folder + name. The name must be one plain file name; anything that
    // could leave the folder ("/", "..", control characters) gives an empty path.
    static QString tempFile(const QString &name);

    // Removes the private folder and its contents now; the next privateTempDir() makes
    // a fresh one. Runs by itself at process exit.
    static void removePrivateTempDir();
};
