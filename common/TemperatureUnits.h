#pragma once

// Temperatures are held in degrees Celsius and converted only for display and entry.
double CToF(double celsius);
double FToC(double fahrenheit);
