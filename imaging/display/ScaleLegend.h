#pragma once

#include <QString>

#include <array>
#include <optional>

struct ViewerState;

// One of the legend's bracket lines. A coordinate left empty keeps the line's last one.
struct LegendLine
{
    bool visible = false;
    std::optional<float> y1;
    std::optional<float> y2;
};

// Everything the colour-scale legend shows, in twips of the legend panel (ViewPict.SSPanel13):
// the bar's 256 rows run from Y 195 (top edge, index 255) to 4035; index 0's row begins at 4020.
struct ScaleLegend
{
    static constexpr int TickCount = 11;
    static constexpr float BarTop = 195;
    static constexpr float BarBottomRow = 4020;
    static constexpr float BarSpan = 3825; // 255 rows of 15 twips
    static constexpr float EndMarkGap = 15;

    std::array<QString, TickCount> labels; // ViewPict.Label1, by element
    std::array<bool, TickCount> ticksVisible{}; // ViewPict.Line1, by element
    LegendLine bracket; // ViewPict.Line2
    LegendLine upperEnd; // ViewPict.Line3
    LegendLine lowerEnd; // ViewPict.Line4
    QString lowBox; // ViewPict.Text1
    QString highBox; // ViewPict.Text2
};

// The legend for the current scale texts, unit and image (pure).
ScaleLegend ComputeScaleLegend(const ViewerState &state);

// Y of a temperature on the bar for the bracket scale L … H (°C, one decimal).
float LegendY(double value, float low, float high);

class DisplayView;

// Redraws the legend, the range boxes and (when it shows one) the camera range of status
// panel 5 from the current state.
void UpdateScaleLegend(const ViewerState &state, DisplayView &view);
