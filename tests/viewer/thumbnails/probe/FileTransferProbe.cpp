// Moves an image between two folders and back, or copies it from the first folder to the
// second, over and over until it is killed, so that a test can kill it at any instant and
// check that no image was lost or damaged.
//   file_transfer_probe FIRST_FOLDER SECOND_FOLDER NAME [copy]
// It prints "ready" after its first complete move or copy.
#include "viewer/thumbnails/FileTransfer.h"

#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "copy") == 0))
        return 2;
    const bool copying = argc == 5;
    const QString folders[] = {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int round = 0;; ++round) {
        const QString &from = folders[copying ? 0 : round % 2];
        const QString &to = folders[copying ? 1 : (round + 1) % 2];
        const FileTransfer::Outcome outcome =
            copying ? FileTransfer::copy(from + name, to + name) : FileTransfer::transfer(from + name, to + name);
        if (!outcome.ok) {
            std::fprintf(stderr, "%s failed: %s\n", copying ? "copy" : "move", qPrintable(outcome.error));
            return 1;
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
