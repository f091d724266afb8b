// Moves an image between two folders and back over and over until it is killed, so that a
// test can kill it at any instant and check that the image is whole in one of them.
//   file_transfer_probe FIRST_FOLDER SECOND_FOLDER NAME
// It prints "ready" after its first complete move.
#include "viewer/thumbnails/FileTransfer.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const QString folders[] = {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int round = 0;; ++round) {
        const QString &from = folders[round % 2];
        const QString &to = folders[(round + 1) % 2];
        const FileTransfer::Outcome outcome = FileTransfer::transfer(from + name, to + name);
        if (!outcome.ok) {
            std::fprintf(stderr, "move failed: %s\n", qPrintable(outcome.error));
            return 1;
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
