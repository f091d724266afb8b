#pragma once

#include <cstdint>

// Numbers in the camera's replies, read strictly where a reply's shape is checked.
namespace ReplyNumber {

// A whole field that is an integer in [low, high] and nothing else (no blanks, no tail).
bool whole(const char* text, long long low, long long high, std::int32_t* value = nullptr);

} // namespace ReplyNumber
