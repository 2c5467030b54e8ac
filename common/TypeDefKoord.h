#pragma once
// Points of the drawing model and of the calculation's result curves.
// Millimetres, X to the right and Y downwards. The layout (two consecutive
// doubles, X first) is shared by the main program and the calculation library.
//
// The drawing model works in millimetres and turns them into pixels only when
// it paints, with the process-wide scale Massstab (pixels per millimetre).
// Two points are equal when both coordinates differ by at most 0.0005 mm.

#include "platform/KvPoint.h"

#include <cstdint>
#include <vector>

struct t_Double_Point {
    double X = 0.0;
    double Y = 0.0;
};

using t_array_Double_Point = std::vector<t_Double_Point>;

// A rectangle of the drawing model, mm. A valid one has Left <= Right and
// Top <= Bottom; nothing enforces it.
struct t_Double_Rect {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
};

// Event codes of t_MausEreignis.Msg.
constexpr std::int32_t ME_MAUSBEWEGUNG = 512;   // mouse move
constexpr std::int32_t ME_LINKS_AB = 513;       // left button down
constexpr std::int32_t ME_LINKS_AUF = 514;      // left button up
constexpr std::int32_t ME_DOPPELKLICK = 515;    // double click
constexpr std::int32_t ME_KONTEXTMENUE = 1030;  // context menu

// One mouse event in model coordinates, built by the drawing window and handed
// by reference through the route to the structure objects.
struct t_MausEreignis {
    bool Handled = false;  // set by the object that takes the event
    std::int32_t Msg = 0;
    double X = 0.0;  // mm
    double Y = 0.0;  // mm
};

// The drawing scale in pixels per millimetre; 0 until the drawing window first
// applies its scale selection.
extern double Massstab;

// Tolerance of point comparisons and hit tests, mm.
constexpr double KoordToleranz = 0.0005;

t_Double_Point Koord(double X, double Y);
t_Double_Rect KoordRect(double Left, double Top, double Right, double Bottom);

// Both coordinates differ by at most 0.0005 mm.
bool KoordGleich(const t_Double_Point& P1, const t_Double_Point& P2);

// Left - 0.0005 <= X < Right + 0.0005 and Top - 0.0005 <= Y < Bottom + 0.0005.
bool PunktInRect(const t_Double_Rect& R, const t_Double_Point& P);

// mm * Massstab rounded to the nearest integer, ties to the even integer.
int MmToPixel(double mm);
TPoint KoordToPoint(double X, double Y);
TPoint KoordToPoint(const t_Double_Point& P);
TRect KoordRectToRect(const t_Double_Rect& R);

// Pixel / Massstab; 0 while Massstab is 0.
double PixelToMm(int Pixel);

// The intersection of A and B has positive width and height; rectangles that
// only share an edge do not intersect. No tolerance.
bool RectsIntersect(const t_Double_Rect& A, const t_Double_Rect& B);

// Any of A1, A2 intersects any of B1, B2 (the two hit rectangles of one object
// against those of another).
bool RectsOverlap(const t_Double_Rect& A1, const t_Double_Rect& A2, const t_Double_Rect& B1, const t_Double_Rect& B2);
