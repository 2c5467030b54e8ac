/*
 * Compares model coordinates in millimetres and converts them to and from pixels. The conversions
 * depend on the global Massstab, so results change with the drawing scale, while the comparisons
 * and intersection tests do not use it.
 */
#include "common/TypeDefKoord.h"

#include "platform/KvRound.h"

#include <cmath>

double Massstab = 0.0;

t_Double_Point Koord(double X, double Y)
{
    return t_Double_Point{X, Y};
}

t_Double_Rect KoordRect(double Left, double Top, double Right, double Bottom)
{
    return t_Double_Rect{Left, Top, Right, Bottom};
}

bool KoordGleich(const t_Double_Point& P1, const t_Double_Point& P2)
{
    // Not transitive: X values 0, 0.0004 and 0.0008 match their neighbours, but the first and last
    // differ.
    return std::fabs(P1.X - P2.X) <= KoordToleranz && std::fabs(P1.Y - P2.Y) <= KoordToleranz;
}

bool PunktInRect(const t_Double_Rect& R, const t_Double_Point& P)
{
    return R.Left - KoordToleranz <= P.X && P.X < R.Right + KoordToleranz && R.Top - KoordToleranz <= P.Y &&
           P.Y < R.Bottom + KoordToleranz;
}

int MmToPixel(double mm)
{
    // At a scale of 0.5, 5 mm gives 2.5 and rounds to 2, while 7 mm gives 3.5 and rounds to 4.
    return RoundHalfEven(mm * Massstab);
}

TPoint KoordToPoint(double X, double Y)
{
    return TPoint{MmToPixel(X), MmToPixel(Y)};
}

TPoint KoordToPoint(const t_Double_Point& P)
{
    return KoordToPoint(P.X, P.Y);
}

TRect KoordRectToRect(const t_Double_Rect& R)
{
    // Corners are rounded, not width and height, so rectangles sharing an edge in mm share it in
    // pixels.
    const TPoint tl = KoordToPoint(R.Left, R.Top);
    const TPoint br = KoordToPoint(R.Right, R.Bottom);
    return TRect{tl.X, tl.Y, br.X, br.Y};
}

double PixelToMm(int Pixel)
{
    // Avoids dividing by zero before a scale is set.
    if (Massstab == 0.0)
        return 0.0;
    return Pixel / Massstab;
}

bool RectsIntersect(const t_Double_Rect& A, const t_Double_Rect& B)
{
    // R shrinks to the common area. With A from 0 to 10 and B from 10 to 20, Left and Right both
    // become 10, so the test fails.
    t_Double_Rect R = A;
    if (B.Left > A.Left)
        R.Left = B.Left;
    if (B.Top > A.Top)
        R.Top = B.Top;
    if (B.Right < A.Right)
        R.Right = B.Right;
    if (B.Bottom < A.Bottom)
        R.Bottom = B.Bottom;
    return R.Right > R.Left && R.Bottom > R.Top;
}

bool RectsOverlap(const t_Double_Rect& A1, const t_Double_Rect& A2, const t_Double_Rect& B1, const t_Double_Rect& B2)
{
    return RectsIntersect(A1, B1) || RectsIntersect(A1, B2) || RectsIntersect(A2, B1) || RectsIntersect(A2, B2);
}
