#pragma once

#include <QString>

#include <functional>

// A thumbnail cell's caption: the file name, shortened with "..." until it is narrower than
// the limit. A name whose full width is at most the limit stays whole.
namespace CaptionFit {

// width answers the width of a text in twips in the window's font.
QString fit(const QString &name, int limitTwips, const std::function<int(const QString &)> &width);

} // namespace CaptionFit
