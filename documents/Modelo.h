#pragma once

// The documents the printing page offers, in the order it lists them: two reports laid out by
// the program and three kinds of letters merged into a template. The one name of a model
// everywhere (the page, the letters, the reports, the command line).
enum class Modelo
{
    N2 = 0,            // report: composition of the polling stations
    N1aN1b = 1,        // letters from the official model N1a_N1b
    N1cN1d = 2,        // letters from the official model N1c_N1d
    Personalizado = 3, // letters from a template the clerk names
    C73 = 4            // report: constitution of the polling stations
};

// True for the two reports (N2, C73); the others are letters.
constexpr bool EsInforme(Modelo m)
{
    return m == Modelo::N2 || m == Modelo::C73;
}
