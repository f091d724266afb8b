#include "common/TemperatureUnits.h"

// The quotients are formed first, as the shown values have always been computed.
double CToF(double celsius)
{
    return celsius * (9.0 / 5.0) + 32.0;
}

double FToC(double fahrenheit)
{
    return (fahrenheit - 32.0) * (5.0 / 9.0);
}
