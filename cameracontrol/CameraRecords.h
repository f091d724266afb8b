#pragma once

#include <cstdint>

// Date and time of a camera file, laid out as the host's system time record.
struct CameraDate {
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t dayOfWeek;
    std::uint16_t day;
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint16_t milliseconds;
};

// The camera block that "RCNB" sends, decoded.
struct CameraBlock {
    char identifier[4];
    std::int32_t item;
    double real1, real2, real3, real4;
    std::int32_t value1, value2, value3;
    double real5, real6;
    std::int32_t value4;
    double real7, real8;
    std::int32_t value5;
    std::int32_t year, month, day, hour, minute, second;
};

struct ParameterRow {
    std::int32_t first;
    std::int32_t second;
    double value;
};

// The event record handed to SetEvents.
struct CameraEvents {
    std::int32_t values[11];
};
