#pragma once
// Statics of the wall rail of the wall mounting: a vertical rail anchored to
// the wall at two points, 60 mm in from each end, that carries cantilever
// beams. Each beam hands the rail, at its height, its fixed-end moment and
// its shear; the shear acts at the rail's front face, half the rail's height
// in front of its axis. Across the wall the rail is a beam on two hinged
// supports (the anchors) loaded by these couples; along the wall it carries
// the beams' shears down to the anchors.

#include <vector>

// The load one cantilever beam puts on the rail.
struct TWandschieneLast {
    double Hoehe = 0.0;      // mm from the rail's top end
    double Moment = 0.0;     // the beam's end moment, N*m (hogging negative)
    double Querkraft = 0.0;  // the beam's end reaction, N (upwards positive)
};

// The rail's section and material.
struct TWandschieneQuerschnitt {
    double Flaeche_A = 0.0;           // mm²
    double Traegheitsmoment = 0.0;    // mm⁴, about the axis the beams bend it
    double Widerstandsmoment = 0.0;   // mm³
    double E_Modul = 0.0;             // N/mm²
    double Hoehe = 0.0;               // mm, section height (front face to wall)
};

struct TWandschieneErgebnis {
    double Ankerabstand = 0.0;   // mm between the anchors (the span)
    double Moment = 0.0;         // largest bending moment of the rail, N*m (signed)
    double Normalkraft = 0.0;    // all beams' shears together, N (taken through the rail as a whole)
    double Biegespannung = 0.0;  // |M|/W, N/mm²
    double Normalspannung = 0.0; // |N|/A, N/mm²
    double KombinierteSpannung = 0.0;  // the sum of both, N/mm²
    double Durchbiegung = 0.0;   // largest displacement across the wall anywhere on the rail, mm (signed)
    double Ankerkraft = 0.0;     // the force of the couple each anchor takes across the wall, N
};

// The distance of each anchor from its end of the rail, mm.
constexpr double WandschieneAnkerRand = 60.0;

// The rail of length L (mm) with the beams' loads. A rail shorter than
// twice the anchor distance, or a section without area, stiffness or
// modulus, gives infinite values (which fail every check); without loads
// every value is 0.
TWandschieneErgebnis WandschieneBerechnen(double L, const TWandschieneQuerschnitt& Q,
                                          const std::vector<TWandschieneLast>& Lasten);
