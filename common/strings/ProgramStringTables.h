#pragma once

#include "common/StringTable.h"

// The string tables of the three programs; each program hands its own to the language
// strings at start-up.
const StringTable &viewerStringTable();
const StringTable &camfetchStringTable();
const StringTable &focalisStringTable();
