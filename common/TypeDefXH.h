#pragma once
// Records exchanged between the main program and the calculation library
// libCalcuvar. The main program describes one support frame (posts and
// beams with their sections, loads and supports) in a t_Gesamtbefestigung,
// hands it to BemessungskonzeptKolvanti and reads the results that the
// library wrote into the same record. The route keeps a second record of
// this type as its governing result over all load cases.
//
// Units: lengths and positions in mm (measured from the member's start),
// forces in N, line loads in N/m, moments in N*m, moduli and stresses in
// N/mm^2, moments of inertia in mm^4, moments of resistance in mm^3, areas in
// mm^2.
//
// Signs of the results: a positive shear at the start of a simply supported
// beam is the upward reaction there; a positive moment sags the beam; a
// positive deflection points in the direction of the loads; a positive normal
// force in a post is tension caused by the beams hanging on it.
//
// Both sides are compiled from this one declaration, so field order and
// layout always agree. The field order below is part of the interface.

#include <cstdint>
#include <vector>

#include "common/TypeDefKoord.h"

// Section values of a member (seventeen doubles in this order).
struct t_Querschnitt {
    double Traegheitsmoment_Y = 0.0;   // about the bending axis (deflection)
    double Traegheitsmoment_Z = 0.0;
    double Widerstandsmoment_Y = 0.0;  // about the bending axis (bending stress)
    double Widerstandsmoment_Z = 0.0;
    double Flaeche_A = 0.0;            // area (normal stress)
    double Traegheitsradius_Y = 0.0;
    double Traegheitsradius_Z = 0.0;
    double Hoehe = 0.0;                // section height (lever arm on posts)
    double Reserve = 0.0;              // never written
    double EY1 = 0.0;
    double EY2 = 0.0;
    double EZ1 = 0.0;
    double EZ2 = 0.0;
    double E_Modul = 0.0;              // modulus of elasticity (deflection)
    double Schub_Modul_G = 0.0;
    double Zulaessige_Spannung_Zug = 0.0;
    double Zulaessige_Spannung_Druck = 0.0;
};

// A point load (one per pipe clamp on a beam).
struct t_Punktlast {
    double Position = 0.0;      // along the member
    double Kraft = 0.0;         // positive in the direction of gravity
    std::uint8_t Richtung = 0;  // growth direction of the causing clamp
    double Moment = 0.0;        // always 0
};
using t_array_Punktlast = std::vector<t_Punktlast>;

// A uniform line load from Von to Bis (N/m).
struct t_Streckenlast {
    double Von = 0.0;
    double Bis = 0.0;
    double Last = 0.0;
};
using t_array_Streckenlast = std::vector<t_Streckenlast>;

// A support of a member; 0 (hinged) is the only kind ever written.
struct t_Lager {
    std::uint8_t Art = 0;
    double Position = 0.0;
};
using t_array_Lager = std::vector<t_Lager>;

// One row of support results, in the order of the member's Lager array.
struct t_Lager_Ergebnis {
    double Normalkraft = 0.0;    // along the member (posts)
    double Querkraft = 0.0;      // across the member (beams: the reaction)
    double Moment = 0.0;         // moment reaction (posts)
    std::int32_t Lastfall = 0;   // governing result only; the library leaves it
};
using t_array_Lager_Ergebnis = std::vector<t_Lager_Ergebnis>;

// Governing values over all load cases that only the route's merge writes;
// the library never touches them. Signed values keep the sign of the
// governing case: the one of the largest magnitude.
struct t_Massgebend {
    // Beams: the reaction at each end (Normalkraft along the beam, Querkraft
    // the upward reaction; negative = uplift; Moment the end moment in N*m,
    // a cantilever's fixed-end moment), each end from the load case with the
    // largest resultant, or failing that the largest end moment.
    t_Lager_Ergebnis Ende1;
    t_Lager_Ergebnis Ende2;
    // Beams: the field whose deflection is largest against its own span:
    // deflection (mm), span (mm, a cantilever's own length), field number
    // (0 = from the start) and load case; Stuetzweite 0 = not calculated.
    double FeldDurchbiegung = 0.0;
    double FeldStuetzweite = 0.0;
    std::int32_t Feld = 0;
    std::int32_t LastfallFeld = 0;
    // Posts: the largest normal stress N/A, bending stress M/W and combined
    // stress N/A + M/W at one point (N/mm^2; the combined value carries the
    // sign of N: negative = compression), each with its load case.
    double Normalspannung = 0.0;
    double Biegespannung = 0.0;
    double KombinierteSpannung = 0.0;
    std::int32_t LastfallNormalspannung = 0;
    std::int32_t LastfallBiegespannung = 0;
    std::int32_t LastfallKombinierteSpannung = 0;
    // Posts: the largest compressive normal force at any point (N, negative;
    // 0 when no load case compresses the post) with its load case.
    double Druckkraft = 0.0;
    std::int32_t LastfallDruckkraft = 0;
};

// Results of one member. The seven load-case fields are set only in the
// route's governing result; the library never touches them.
struct t_Ergebnis {
    double MaxDurchbiegung = 0.0;    // mm; beams only
    double MaxBiegespannung = 0.0;   // N/mm^2
    double MaxNormalspannung = 0.0;  // N/mm^2
    std::int32_t LastfallMaxDurchbiegung = 0;
    std::int32_t LastfallMaxBiegespannung = 0;
    std::int32_t LastfallMaxNormalspannung = 0;
    std::int32_t LastfallQuerkraft = 0;
    std::int32_t LastfallNormalkraft = 0;
    std::int32_t LastfallMoment = 0;
    std::int32_t LastfallDurchbiegung = 0;
    t_array_Lager_Ergebnis Lager;
    t_array_Double_Point Querkraft;     // X position, Y shear (N)
    t_array_Double_Point Normalkraft;   // Y normal force (N)
    t_array_Double_Point Moment;        // Y bending moment (N*m)
    t_array_Double_Point Durchbiegung;  // Y deflection (mm)
    t_Massgebend Massgebend;            // route's governing result only
};

// One post of a frame.
struct t_Stiel {
    double Laenge = 0.0;
    t_Querschnitt Querschnitt;
    std::uint8_t Links = 0;                 // 1 first post, 0 second post
    t_array_Punktlast Punktlasten;          // positions place evaluation points only
    t_array_Streckenlast Streckenlasten;    // likewise
    t_array_Lager Lager;                    // at most two
    t_Ergebnis Ergebnis;
};
using t_array_Stiel = std::vector<t_Stiel>;

// One beam of a frame.
struct t_Traeger {
    double Laenge = 0.0;                  // between the axes of the end supports
    std::int32_t Exzentrizitaet1 = 0;     // mm, first end support
    std::uint8_t Auflager1 = 0;           // 0 hinged, 1 fixed, 2 free
    std::int32_t Exzentrizitaet2 = 0;     // mm, second end support
    std::uint8_t Auflager2 = 0;
    t_Querschnitt Querschnitt;
    std::uint8_t Typ = 0;                 // member type, 3 when filled
    double Position = 0.0;                // height on the posts
    t_array_Punktlast Punktlasten;        // one per pipe clamp
    t_array_Streckenlast Streckenlasten;  // self weight, one piece per field
    t_array_Lager Lager;                  // intermediate supports, ascending
    t_Ergebnis Ergebnis;
};
using t_array_Trager = std::vector<t_Traeger>;

// The argument of BemessungskonzeptKolvanti: one support frame.
struct t_Gesamtbefestigung {
    // Static-system code (the route's mounting type): 0 to 5, 7 and 8 are
    // calculated; 7 and 8 are cantilevers on a single post.
    std::uint8_t StatischesSystem = 0;
    t_array_Stiel Stiele;    // none, or two
    t_array_Trager Traeger;  // in the frame's beam order
};
