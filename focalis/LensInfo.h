#pragma once

#include <QString>
#include <QtGlobal>

// One lens of the lens table.
struct LensInfo
{
    QString Name;
    float HFov = 0.0f; // horizontal field of view, degrees
    float VFov = 0.0f; // vertical field of view, degrees
    qint16 DetW = 0;   // detector width, pixels
    qint16 DetH = 0;   // detector height, pixels
    QString FocusUS;
    QString FocusMetric;

    // The built-in last entry whose values the user types in. Its texts are the same
    // English words in every interface language.
    static LensInfo other()
    {
        return {QStringLiteral("Other - Lens Type"), 0.0f, 0.0f, 320, 240, QStringLiteral("Unknown"), QString()};
    }

    friend bool operator==(const LensInfo &, const LensInfo &) = default;
};
