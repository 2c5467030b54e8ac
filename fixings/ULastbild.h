#pragma once
// Pictures of one member of a route's governing result: its static system
// (member, supports, line loads, numbered point loads, a dimension line) and
// its result curves (normal force, shear, moment, deflection). A picture is
// drawn in 0.01 mm with y upward into a TMetafile; the report plays it into
// a GIF file. Beams are drawn horizontally, posts and intermediate supports
// vertically. Every coordinate is an exact integer in that unit.

#include "platform/KvMetafile.h"
#include "common/TypeDefXH.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCustomLastBild {
public:
    // Kinds of picture.
    static constexpr std::uint8_t ArtKeine = 0;
    static constexpr std::uint8_t ArtSystem = 1;
    static constexpr std::uint8_t ArtNormalkraft = 2;
    static constexpr std::uint8_t ArtQuerkraft = 3;
    static constexpr std::uint8_t ArtMoment = 4;
    static constexpr std::uint8_t ArtDurchbiegung = 5;

    virtual ~TCustomLastBild() = default;

    // A new picture of the given kind that the caller owns. Kind 0 is an
    // empty picture of the member's size. A kind above 5 raises before any
    // picture exists; a failure while drawing frees the picture and passes on.
    std::unique_ptr<TMetafile> CreateMetafile(std::uint8_t Art);

    // Stores the kind and prepares what it draws: kind 1 builds the load
    // polygon, kinds 2 to 5 select the result curve.
    void SetArt(std::uint8_t Art);
    void SetHoehe(int Value) { Hoehe = Value; }
    void SetBreite(int Value) { Breite = Value; }

    // Scaled points of the result curve (kinds 2 to 5): base-line start,
    // the curve, base-line end; or the base line alone for a flat curve.
    std::vector<TPoint> ScaleSchnittkraefte() const;
    // Scaled points of the load polygon (kind 1), with the base line's ends
    // first and last; the base line alone when there is no load.
    std::vector<TPoint> ScaleStreckenlast() const;

    // Smallest and largest Y of the curve, starting from 0.
    double MinWert() const;
    double MaxWert() const;
    // First point with the largest Y above 0 / smallest Y below 0; -1 when none.
    int IndexMaxWert() const;
    int IndexMinWert() const;

    int GetOffsetX() const;
    int GetOffsetY() const;

    // The picture's data, in the order of the original record.
    double Laenge = 0.0;
    t_array_Double_Point Kurve;
    t_array_Double_Point Lastpolygon;
    t_array_Punktlast Einzellasten;
    t_array_Lager Auflager;
    t_Ergebnis Ergebnis;
    t_array_Streckenlast Streckenlasten;
    std::int32_t Symbolgroesse = 400;
    std::int32_t Hoehe = 5000;
    std::int32_t Breite = 15000;
    std::uint8_t Art = 0;
    std::uint8_t Lastbildrichtung = 0;  // 0 horizontal member, 1 vertical member

protected:
    TCustomLastBild() = default;

    void BildeLastpolygon();
    void PaintSystem(TCanvas& Canvas);
    void PaintSchnittkraefte(TCanvas& Canvas);
    void PaintEinzellasten(TCanvas& Canvas);
    void Paintauflager(TCanvas& Canvas, TPoint A, TPoint B);
    void PaintBemassung(TCanvas& Canvas, int Typ, TPoint P1, TPoint P2);

private:
    // position / Laenge, 0 for a member without length
    double Anteil(double Position) const;
    TFont SymbolFont() const;
};

// A beam: horizontal, its point and line loads, its intermediate supports
// and the end supports that are not free.
class TLastbildTraeger : public TCustomLastBild {
public:
    explicit TLastbildTraeger(const t_Traeger& Traeger);
};

// A post: vertical, its own supports.
class TLastbildStiel : public TCustomLastBild {
public:
    explicit TLastbildStiel(const t_Stiel& Stiel);
};

// An intermediate support hung on a threaded rod: vertical, a hinge at its
// top, the given results and length.
class TLastbildZw : public TCustomLastBild {
public:
    TLastbildZw(const t_Ergebnis& Ergebnis, double Laenge);
};
