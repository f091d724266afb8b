#include "imaging/export/PictureTextMeasure.h"

#include "platform/PictureBuffer.h"

#include <QFontMetricsF>

#include <cmath>

namespace PictureTextMeasure {

int width(const QString &text)
{
    return int(std::ceil(QFontMetricsF(PictureBuffer::TextFont()).horizontalAdvance(text)));
}

int height(const QString &)
{
    return int(std::ceil(QFontMetricsF(PictureBuffer::TextFont()).lineSpacing()));
}

} // namespace PictureTextMeasure
