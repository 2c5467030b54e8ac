#pragma once
// Points of the drawing model and of the calculation's result curves.
// Millimetres, X to the right and Y downwards. The layout (two consecutive
// doubles, X first) is shared by the main program and the calculation library.

#include <vector>

struct t_Double_Point {
    double X = 0.0;
    double Y = 0.0;
};

using t_array_Double_Point = std::vector<t_Double_Point>;
