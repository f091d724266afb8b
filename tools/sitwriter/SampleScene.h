#pragma once

#include "tools/sitwriter/SitFileContents.h"

// The bundled sample image: a plastered boiler-room wall at about 20 °C with a warm feed
// pipe running across it, a cooler return pipe below, and an overheating junction box.
// Deterministic: the same file on every build.
SitFileContents sampleScene();
