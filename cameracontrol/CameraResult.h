#pragma once

#include <cstdint>

// Result codes of the camera link. Every camera operation answers a 32-bit signed value:
// 0 or a positive count is success, a value with the top bit set is a failure.
namespace CameraResult {

constexpr std::int32_t code(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

inline constexpr std::int32_t BadPath = code(0x80020000u);        // neither "CF:\" nor "RT:\", or a name unfit for a command line
inline constexpr std::int32_t NotOpen = code(0x80040000u);        // no camera file open; local file not created
inline constexpr std::int32_t NoEntry = code(0x80080000u);        // no listing entry with that number or type
inline constexpr std::int32_t NoImagePending = code(0x80100000u);
inline constexpr std::int32_t Busy = code(0x80200000u);
inline constexpr std::int32_t NeedsLive = code(0x80400000u);
inline constexpr std::int32_t NoMemory = code(0x81000000u);
inline constexpr std::int32_t LineTooLong = code(0x82000000u);
inline constexpr std::int32_t LocalWriteFailed = code(0x88000000u);
inline constexpr std::int32_t RawNotReceived = code(0x90000000u);
inline constexpr std::int32_t StatusNotReceived = code(0xA0000000u);
inline constexpr std::int32_t DataNotReceived = code(0xA0800000u);
inline constexpr std::int32_t WriteFailed = code(0xC0000000u);

inline constexpr bool failed(std::int32_t result) { return result < 0; }

// The camera answered status s (s != 0): the low bits hold s.
inline constexpr std::int32_t cameraStatus(std::int32_t status)
{
    return code(0xA0000000u | (static_cast<std::uint32_t>(status) & 0x007FFFFFu));
}

} // namespace CameraResult
