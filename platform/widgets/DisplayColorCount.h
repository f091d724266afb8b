#pragma once

// Colour count of the primary screen (see GetColorCount); 0 when there is no screen.
float GetDisplayColorCount();
