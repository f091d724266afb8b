#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// One line of a camera directory listing: "name,type,size" and CR LF. The type and size are
// taken from the right, so that a name holding a comma or a stray carriage return still
// arrives whole and can be judged as a name.
struct ListingLine {
    std::string_view name;
    std::int32_t type = 0;
    std::int32_t size = 0;
    // The size is a whole number beyond what one transfer carries (2 GB and more): the
    // entry is judged on its own, the rest of the listing stands. size is then 0.
    bool tooLarge = false;

    // Nothing when the line does not end in two whole numbers (size from 0 up).
    static std::optional<ListingLine> parse(std::string_view line);
};
