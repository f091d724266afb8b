#pragma once

#include <QString>

// The program's version as major.minor.revision, each a plain decimal integer.
namespace ViewerVersion {

QString text();

} // namespace ViewerVersion
