// Changes an image file in place over and over until it is killed, so that a test can
// kill it at any instant and check what is left of the file.
//   image_rewrite_probe texts IMAGE        alternates two comment and memo pairs
//   image_rewrite_probe sound IMAGE WAVE   alternates the image with the wave embedded and without
// It prints "ready" after its first complete change.
#include "imaging/imagefiles/HeaderTexts.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SoundEmbedding.h"

#include <QString>

#include <cstdio>

namespace {

void ready(bool &told)
{
    if (told)
        return;
    told = true;
    std::puts("ready");
    std::fflush(stdout);
}

int alternateTexts(const QString &image)
{
    bool told = false;
    OpenedFile opened;
    if (!ImageFileRewrite::readWhole(image, nullptr, &opened))
        return 1;
    for (int round = 0;; ++round) {
        const bool first = round % 2 == 0;
        const QString comment = QString(600, first ? QLatin1Char('A') : QLatin1Char('B'));
        const QString memo = first ? QStringLiteral("first memo") : QStringLiteral("second memo");
        const HeaderTexts::WriteOutcome outcome = HeaderTexts::write(image, HeaderTexts::Kind::Sit, comment, memo, opened);
        if (!outcome.ok()) {
            std::fprintf(stderr, "write failed: %d\n", int(outcome.failure));
            return 1;
        }
        ready(told);
    }
}

int alternateSound(const QString &image, const QString &wave)
{
    OpenedFile opened;
    const std::optional<QByteArray> plain = ImageFileRewrite::readWhole(image, nullptr, &opened);
    if (!plain)
        return 1;
    bool told = false;
    for (;;) {
        const SoundEmbedding::Outcome outcome = SoundEmbedding::embed(image, opened, wave);
        if (!outcome.ok()) {
            std::fprintf(stderr, "embedding failed: %d\n", int(outcome.failure));
            return 1;
        }
        if (!ImageFileRewrite::replaceWhole(image, *plain, nullptr, nullptr, &opened))
            return 1;
        ready(told);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "texts")
        return alternateTexts(QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && QByteArray(argv[1]) == "sound")
        return alternateSound(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fputs("usage: image_rewrite_probe texts IMAGE | sound IMAGE WAVE\n", stderr);
    return 2;
}
