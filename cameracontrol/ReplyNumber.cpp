/*
 * Reads one reply field strictly as a base-10 integer within given bounds, storing it only on
 * success.
 */
#include "cameracontrol/ReplyNumber.h"

#include <cerrno>
#include <cstdlib>

namespace ReplyNumber {

bool whole(const char* text, long long low, long long high, std::int32_t* value)
{
    // strtoll would skip leading blanks and read an empty field as 0, so both are refused here.
    if (!text || *text == '\0' || *text == ' ' || *text == '\t')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    // errno catches overflow of long long; *end refuses any tail, as in "12x".
    if (errno != 0 || *end != '\0' || number < low || number > high)
        return false;
    if (value)
        *value = static_cast<std::int32_t>(number);
    return true;
}

} // namespace ReplyNumber
