#pragma once

#include "platform/FileIdentity.h"

#include <QtGlobal>

#include <cstddef>

// An image file as its reader read it. A rewrite of the opened image (its comment and memo,
// a sound saved into it) changes the file only while it is still this one: the same file,
// unchanged since (the same change time), of the same length, with the same bytes where the
// reader read them. Another program's change, a file copied over it, one deleted and made
// again byte for byte under the same identity, or another window's save since would otherwise
// be written over unseen. A rewrite of our own updates it to the file it made.
struct OpenedFile
{
    FileIdentity file;
    qint64 changeTime = 0; // of the file when it was read, in nanoseconds (see FileFacts)
    qint64 length = -1; // -1: no file was read
    qint64 readLength = 0; // the bytes from the start of the file that were read
    std::size_t digest = 0; // of those bytes

    bool isSet() const { return length >= 0; }
    friend bool operator==(const OpenedFile &, const OpenedFile &) = default;
};
