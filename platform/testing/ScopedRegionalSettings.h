#pragma once

#include "common/RegionalSettings.h"

// Puts the given regional settings in force for the lifetime of the object (a test),
// then goes back to the environment's.
class ScopedRegionalSettings
{
public:
    explicit ScopedRegionalSettings(const RegionalSettings &settings) { RegionalSettings::setCurrent(settings); }
    explicit ScopedRegionalSettings(const QString &localeName)
        : ScopedRegionalSettings(RegionalSettings::fromLocaleName(localeName))
    {
    }
    ~ScopedRegionalSettings() { RegionalSettings::resetCurrent(); }

    ScopedRegionalSettings(const ScopedRegionalSettings &) = delete;
    ScopedRegionalSettings &operator=(const ScopedRegionalSettings &) = delete;
};
