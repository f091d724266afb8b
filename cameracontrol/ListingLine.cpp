/*
 * Splits one listing line from the right: the last comma starts the size, the comma before it
 * starts the type, and everything to the left is the name.
 */
#include "cameracontrol/ListingLine.h"

#include "cameracontrol/ReplyNumber.h"

#include <climits>
#include <string>

std::optional<ListingLine> ListingLine::parse(std::string_view line)
{
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n")
        line.remove_suffix(2);
    const auto lastComma = line.rfind(',');
    // A comma at position 0 leaves no room for a type comma before it.
    if (lastComma == std::string_view::npos || lastComma == 0)
        return std::nullopt;
    const auto typeComma = line.rfind(',', lastComma - 1);
    if (typeComma == std::string_view::npos)
        return std::nullopt;
    const std::string type(line.substr(typeComma + 1, lastComma - typeComma - 1));
    const std::string size(line.substr(lastComma + 1));
    ListingLine parsed;
    if (!ReplyNumber::whole(type.c_str(), INT_MIN, INT_MAX, &parsed.type))
        return std::nullopt;
    // For example, "IMG_0001.JPG,0,3000000000" fails the 32-bit size test but passes the 64-bit
    // one, so the line is kept with tooLarge set; "a,b,0,5" keeps the name "a,b".
    if (!ReplyNumber::whole(size.c_str(), 0, INT_MAX, &parsed.size)) {
        if (!ReplyNumber::whole(size.c_str(), 0, LLONG_MAX))
            return std::nullopt;
        parsed.tooLarge = true;
    }
    parsed.name = line.substr(0, typeComma);
    return parsed;
}
