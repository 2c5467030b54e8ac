#pragma once
// The catalogue records: one chosen catalogue article (rail, angle, screw or
// claw, threaded rod, threaded pin, pipe, pipe clamp, insulation) with the few
// values the user sets around it. They travel by value between the selection
// dialogs and the structure objects and are written byte for byte into the
// binary companion of the project file, so their layout is a file format:
// packed, little-endian, no padding, every size and offset fixed below.
//
//   Integer  TPackedInt (int32)    Byte  std::uint8_t
//   Double   TPackedDouble         Boolean  TBoolean (one byte)
//   string[N]  TShortString<N>: a length byte and N bytes in code page 1252
//
// The profile list Passend_zu numbers its entries 1..6 after the catalogue
// columns; here they are indexed from 0, so Passend_zu[0] is entry 1.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "the catalogue records are stored little-endian as they lie in memory");
static_assert(sizeof(double) == 8 && sizeof(std::int32_t) == 4);

// An Integer or Double field as its little-endian bytes. The fields of these
// records lie at odd offsets; holding them as bytes gives every record an
// alignment of 1 without packing, and a reference to a field can never be a
// misaligned reference to an int or a double. The value converts both ways.
template <class T>
struct TPacked {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char Bytes[sizeof(T)] = {};

    constexpr TPacked() = default;
    constexpr TPacked(T value)
    {
        const auto b = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            Bytes[i] = b[i];
    }
    constexpr operator T() const
    {
        std::array<unsigned char, sizeof(T)> b{};
        for (std::size_t i = 0; i < sizeof(T); ++i)
            b[i] = Bytes[i];
        return std::bit_cast<T>(b);
    }
    constexpr T Value() const { return *this; }

    constexpr TPacked& operator+=(T v) { return *this = T(*this) + v; }
    constexpr TPacked& operator-=(T v) { return *this = T(*this) - v; }
    constexpr TPacked& operator*=(T v) { return *this = T(*this) * v; }
    constexpr TPacked& operator/=(T v) { return *this = T(*this) / v; }
    constexpr TPacked& operator++() { return *this += T(1); }
    constexpr TPacked& operator--() { return *this -= T(1); }
    constexpr T operator++(int) { const T old = *this; ++*this; return old; }
    constexpr T operator--(int) { const T old = *this; --*this; return old; }

    template <class Stream>
    friend auto operator<<(Stream& out, const TPacked& v) -> decltype(out << T{})
    {
        return out << T(v);
    }
};

using TPackedInt = TPacked<std::int32_t>;
using TPackedDouble = TPacked<double>;

// One byte; 0 false, 1 true when written, any non-zero byte reads as true.
// A byte read from a file keeps its value until the field is assigned.
struct TBoolean {
    std::uint8_t Raw = 0;

    constexpr TBoolean() = default;
    constexpr TBoolean(bool value) : Raw(value ? 1 : 0) {}
    constexpr operator bool() const { return Raw != 0; }
};

// A short string of at most N characters: a length byte and N bytes of text in
// code page 1252. The bytes behind the text carry no meaning but are kept as
// they are: setting a shorter text leaves them alone, and a record read from a
// file writes them back unchanged.
template <std::size_t N>
struct TShortString {
    static_assert(N >= 1 && N <= 255);
    static constexpr std::size_t Capacity = N;

    std::uint8_t Len = 0;
    char Chars[N] = {};

    // The length in use; a length byte above N (a damaged file) counts as N.
    constexpr std::size_t Length() const { return std::min<std::size_t>(Len, N); }
    constexpr bool IsEmpty() const { return Length() == 0; }

    // The text's cp1252 bytes, without the bytes behind it.
    constexpr std::string_view Bytes() const { return std::string_view(Chars, Length()); }
    // Sets cp1252 bytes, cut to N; the bytes behind the new text stay.
    constexpr void SetBytes(std::string_view bytes)
    {
        const std::size_t n = std::min(bytes.size(), N);
        for (std::size_t i = 0; i < n; ++i)
            Chars[i] = bytes[i];
        Len = static_cast<std::uint8_t>(n);
    }

    QString Text() const { return cp1252::decode(Bytes()); }
    // Sets a text: encoded in cp1252 (a character the code page lacks becomes
    // '?') and cut to N characters.
    void SetText(const QString& text)
    {
        const QByteArray bytes = cp1252::encode(text);
        SetBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    // Equal texts are equal short strings, whatever lies behind them.
    friend constexpr bool operator==(const TShortString& a, const TShortString& b)
    {
        return a.Bytes() == b.Bytes();
    }
    friend constexpr bool operator==(const TShortString& a, std::string_view b) { return a.Bytes() == b; }
};

using TString10 = TShortString<10>;
using TString20 = TShortString<20>;
using TString50 = TShortString<50>;

// One rail profile that an article fits; the order and widths of the profile
// fields Breite, Hoehe, Nut, Dicke of TSchieneDaten, so a rail's profile
// copies into it as one block (see ProfilVonSchiene).
struct TProfilPassung {
    TPackedInt Breite;  // 0 = unused entry
    TPackedInt Hoehe;
    TPackedInt Nut;
    TPackedDouble Dicke;
};

using TProfilListe = std::array<TProfilPassung, 6>;

// A mounting rail, a rail used as post, or a rail-bracket article.
struct TSchieneDaten {
    TString10 ArtNr;
    std::uint8_t Lage = 0;  // 0 lying, 1 upright; set by the structure objects
    TPackedInt Produkttext_Nr;
    TPackedInt Montagetext_Nr;
    TString50 Bezeichnung;
    std::array<std::uint8_t, 8> Reserviert = {};
    TPackedInt Laenge_mm;  // catalogue (delivery) length
    TPackedInt Laenge;     // length in use; set by the structure objects
    TPackedInt Breite;
    TPackedInt Hoehe;
    TPackedInt Nut;
    TPackedDouble Dicke;
    TBoolean Doppelseitig_offen;
    std::uint8_t Flags = 0;  // opening mask under the clamps: bits 1, 2, 4, 8
    TPackedDouble Eigengewicht_m;
    TPackedDouble Traegheitsmoment_Y;
    TPackedDouble Traegheitsmoment_Z;
    TPackedDouble Widerstandsmoment_Y;
    TPackedDouble Widerstandsmoment_Z;
    TPackedDouble Flaeche_A;
    TPackedDouble EY1;
    TPackedDouble EY2;
    TPackedDouble EZ1;
    TPackedDouble EZ2;
    TPackedDouble E_Modul;
    TPackedDouble Schub_Modul_G;
    TPackedDouble Zulaessige_spanung_zug;
    TPackedDouble Zulaessige_spannung_druck;
    TPackedInt Verp_Stueck;
    TPackedDouble Zul_Last_laengs_vers;
    TPackedDouble Zul_Last_quervers;
    TPackedDouble Zul_Last_laengs_Reib;
    TPackedDouble Zul_Last_quer_Reib;
    TPackedInt Sym_Achse;
    TPackedInt ASym_Abstand;
    TPackedInt ASym_Achse;
    TPackedInt Durchgangsloch_max;
    TPackedInt Klemmdicke;
    TProfilListe Passend_zu = {};  // entries 1..3 direct, 4..6 indirect fits
};

// The angle (bracket) at one end of a rail.
struct TWinkelDaten {
    TBoolean Vorhanden;     // a separate angle article is chosen for this end
    TBoolean Erforderlich;  // this end needs an angle at all
    TString10 ArtNr;
    TPackedInt Produkttext_Nr;
    TPackedInt Montagetext_Nr;
    TString50 Bezeichnung;
    std::uint8_t Anordnung = 0;             // arrangement code 0..6
    std::uint8_t Schlussart = 0;            // 0 form-fit, 1 force-fit
    std::uint8_t ErlaubteSchlussarten = 0;  // bit 0 form-fit, bit 1 force-fit
    TPackedInt Auflager_Exentritaet;
    TPackedInt Verp_Stueck;
    TPackedDouble Zul_Last_laengs_vers;
    TPackedDouble Zul_Last_quervers;
    TPackedDouble Zul_Last_laengs_Reib;
    TPackedDouble Zul_Last_quer_Reib;
    TPackedInt Sym_Achse;
    TPackedInt ASym_Abstand;
    TPackedInt ASym_Achse;
    TPackedInt Durchgangsloch_max;
    TPackedInt Klemmdicke;
    TProfilListe Passend_zu = {};
};

// A screw (pipe clamp to rail) or a claw (rail to rail).
struct TSchraubeDaten {
    TString10 ArtNr;
    TPackedInt SchraubeGewindeNr;  // thread row of the screw; -1 none chosen
    TPackedInt Produkttext_Nr;
    TPackedInt Montagetext_Nr;
    TString50 Bezeichnung;
    TPackedDouble Eigengewicht;
    TBoolean Gewinde_vorhanden;
    TPackedInt Gewinde_M;
    TBoolean Schiebeelement;
    TPackedInt Staerke_mm;
    TPackedInt Laenge_L1_mm;
    TPackedInt Laenge_L2_mm;
    // Entry 0: the profile of the rail that carries the clamp; entries 1..5:
    // the profiles the screw fits according to the catalogue.
    TProfilListe Profile = {};
    TPackedDouble Zul_Zuglast_N;
    TPackedInt Verp_Stueck;
    TString10 ScrewPackage;
};

// A threaded rod.
struct TGewindestabDaten {
    TString10 ArtNr;
    TPackedInt Produkttext_Nr;
    TPackedInt Montagetext_Nr;
    TString50 Bezeichnung;
    TPackedInt Laenge_mm;  // catalogue (delivery) length
    TPackedInt Laenge;     // length in use; set by the structure objects
    TPackedInt Gewinde_M;
    TPackedDouble Eigengewicht;
    TPackedDouble Zulaessige_spanung_zug;
    TPackedDouble Zulaessige_spannung_druck;
    TPackedInt Verpackung_pro_Stueck;
};

// The article number of the screw package that goes with the anchor of a
// threaded rod.
using TScrewPackageAnchor = TString10;

// The pipe.
struct TRohrDaten {
    TPackedInt ArtNr;  // the pipe's article number is an integer
    TPackedDouble Wassergewicht;
    TPackedDouble Rohrgewicht;
    TPackedDouble Stuetzeweite_Katalog_m;
    TString50 Hersteller;
    TString50 HerstellerLg;
    TString50 Rohrgroesse;
    TBoolean Wassergefuellt;
    TPackedInt Nennweite_DN;
    TPackedDouble Nennweite_Zoll;
    TPackedDouble Aussendurchmesser_mm;
    TPackedDouble Innendurchmesser_mm;
};

// The pipe clamp.
struct TRohrschelleDaten {
    TString10 ArtNr;
    TPackedInt Produkttext_Nr;
    TPackedInt Montagetext_Nr;
    TString50 Bezeichnung;
    TPackedDouble Eigengewicht;
    std::array<std::uint8_t, 16> Reserviert = {};
    TPackedDouble I_Rohrdurchmesser_min;
    TPackedDouble I_Rohrdurchmesser_max;
    TPackedDouble Nenngroesse_Zoll;
    TPackedInt NW_Rohr_mm;
    TPackedDouble Staerke;
    TPackedInt Anschlussgewinde1_M;
    TPackedInt Anschlussgewinde2_M;
    TPackedDouble Anschlussgewinde1_Z;
    TPackedDouble Anschlussgewinde2_Z;
    TString20 Verschlussschraube_M;
    TPackedDouble Nutzlast_zentr_Zug;
    TPackedInt Verpackung_Stueck;
};

// The threaded pin.
struct TGewindestiftDaten {
    TString10 ArtNr;
    TPackedInt Produkttext_Nr;
    TPackedInt Montagetext_Nr;
    TString50 Bezeichnung;
    TPackedInt Gewinde_M;
    TPackedInt Laenge_mm;
    TPackedInt Verpackung_pro_Stueck;
};

// The insulation.
struct TDaemmungDaten {
    TPackedInt ArtNr;
    TBoolean Vorhanden;
    TPackedInt Daemmdicke;
    TPackedDouble Gewicht;  // kg/m, computed by the pipe dialog
    TString50 Bezeichnung;
    TString50 Hersteller;
    TString50 Material;
    TString50 Baustoffklasse;
    TPackedDouble Zul_Druckspannung;
    TPackedDouble Schmelzpunkt;
    TPackedDouble Waermeleitfaehigkeit;
    TPackedDouble Spez_Waermekapazitaet;
    TPackedDouble Wasserdampf_Diffusionswid;
    TPackedDouble Mindestrohdichte;
};

// Four bytes that a record carries back to its file unchanged. They held a
// run-time reference in an earlier format; they are never read as one. The
// live link (the beam of a pipe clamp) is held outside the record.
using TOpakeReferenz = std::array<std::uint8_t, 4>;

// One pipe on a beam with its clamp, screw, threaded pin and insulation.
struct TRohrbefestigungDaten {
    TRohrDaten Rohr;
    TRohrschelleDaten Rohrschelle;
    TSchraubeDaten Schraube;
    TGewindestiftDaten Gewindestift;
    TDaemmungDaten Daemmung;
    TPackedDouble Last;  // load on the beam, N
    TPackedInt Medientemperatur;
    TBoolean Schelle_auf_Rohr;
    TPackedDouble Stuetzweite;  // span, m (0 in the dialog: the catalogue span)
    TPackedDouble Laengenausdehnung;
    TPackedDouble Zusatzgewicht;  // kg
    std::array<std::uint8_t, 8> Reserviert = {};
    std::uint8_t Wachstumsrichtung = 0;
    TOpakeReferenz Traeger = {};  // opaque; 0 in records built here
};

// Gravity as every load is figured: a mass of 1 kg weighs 10 N (the
// acceleration of gravity taken as 10 m/s²).
inline constexpr double Erdbeschleunigung = 10.0;

// The load of a pipe clamp on its beam (N): the weight per metre of the pipe
// and its insulation (kg/m) over the clamp's span (m), plus the additional
// weight (kg), times gravity. The pipe dialog, the clamp and the route's
// calculation all take it from here.
double Schellenlast(const TRohrbefestigungDaten& D);

static_assert(alignof(TRohrbefestigungDaten) == 1 && alignof(TSchieneDaten) == 1 && alignof(TWinkelDaten) == 1 &&
              alignof(TSchraubeDaten) == 1 && alignof(TGewindestabDaten) == 1);

// --- Layout checks --------------------------------------------------------------

#define KV_RECORD_AT(T, field, offset) static_assert(offsetof(T, field) == (offset), #T "." #field)

static_assert(sizeof(TBoolean) == 1 && sizeof(TString10) == 11 && sizeof(TString20) == 21 && sizeof(TString50) == 51);

static_assert(sizeof(TProfilPassung) == 20);
KV_RECORD_AT(TProfilPassung, Hoehe, 4);
KV_RECORD_AT(TProfilPassung, Nut, 8);
KV_RECORD_AT(TProfilPassung, Dicke, 12);

static_assert(sizeof(TSchieneDaten) == 397);
KV_RECORD_AT(TSchieneDaten, Lage, 11);
KV_RECORD_AT(TSchieneDaten, Produkttext_Nr, 12);
KV_RECORD_AT(TSchieneDaten, Montagetext_Nr, 16);
KV_RECORD_AT(TSchieneDaten, Bezeichnung, 20);
KV_RECORD_AT(TSchieneDaten, Reserviert, 71);
KV_RECORD_AT(TSchieneDaten, Laenge_mm, 79);
KV_RECORD_AT(TSchieneDaten, Laenge, 83);
KV_RECORD_AT(TSchieneDaten, Breite, 87);
KV_RECORD_AT(TSchieneDaten, Hoehe, 91);
KV_RECORD_AT(TSchieneDaten, Nut, 95);
KV_RECORD_AT(TSchieneDaten, Dicke, 99);
KV_RECORD_AT(TSchieneDaten, Doppelseitig_offen, 107);
KV_RECORD_AT(TSchieneDaten, Flags, 108);
KV_RECORD_AT(TSchieneDaten, Eigengewicht_m, 109);
KV_RECORD_AT(TSchieneDaten, Traegheitsmoment_Y, 117);
KV_RECORD_AT(TSchieneDaten, Traegheitsmoment_Z, 125);
KV_RECORD_AT(TSchieneDaten, Widerstandsmoment_Y, 133);
KV_RECORD_AT(TSchieneDaten, Widerstandsmoment_Z, 141);
KV_RECORD_AT(TSchieneDaten, Flaeche_A, 149);
KV_RECORD_AT(TSchieneDaten, EY1, 157);
KV_RECORD_AT(TSchieneDaten, EY2, 165);
KV_RECORD_AT(TSchieneDaten, EZ1, 173);
KV_RECORD_AT(TSchieneDaten, EZ2, 181);
KV_RECORD_AT(TSchieneDaten, E_Modul, 189);
KV_RECORD_AT(TSchieneDaten, Schub_Modul_G, 197);
KV_RECORD_AT(TSchieneDaten, Zulaessige_spanung_zug, 205);
KV_RECORD_AT(TSchieneDaten, Zulaessige_spannung_druck, 213);
KV_RECORD_AT(TSchieneDaten, Verp_Stueck, 221);
KV_RECORD_AT(TSchieneDaten, Zul_Last_laengs_vers, 225);
KV_RECORD_AT(TSchieneDaten, Zul_Last_quervers, 233);
KV_RECORD_AT(TSchieneDaten, Zul_Last_laengs_Reib, 241);
KV_RECORD_AT(TSchieneDaten, Zul_Last_quer_Reib, 249);
KV_RECORD_AT(TSchieneDaten, Sym_Achse, 257);
KV_RECORD_AT(TSchieneDaten, ASym_Abstand, 261);
KV_RECORD_AT(TSchieneDaten, ASym_Achse, 265);
KV_RECORD_AT(TSchieneDaten, Durchgangsloch_max, 269);
KV_RECORD_AT(TSchieneDaten, Klemmdicke, 273);
KV_RECORD_AT(TSchieneDaten, Passend_zu, 277);
static_assert(offsetof(TSchieneDaten, Dicke) - offsetof(TSchieneDaten, Breite) == offsetof(TProfilPassung, Dicke),
              "a rail's profile fields have the layout of TProfilPassung");

static_assert(sizeof(TWinkelDaten) == 255);
KV_RECORD_AT(TWinkelDaten, Erforderlich, 1);
KV_RECORD_AT(TWinkelDaten, ArtNr, 2);
KV_RECORD_AT(TWinkelDaten, Produkttext_Nr, 13);
KV_RECORD_AT(TWinkelDaten, Montagetext_Nr, 17);
KV_RECORD_AT(TWinkelDaten, Bezeichnung, 21);
KV_RECORD_AT(TWinkelDaten, Anordnung, 72);
KV_RECORD_AT(TWinkelDaten, Schlussart, 73);
KV_RECORD_AT(TWinkelDaten, ErlaubteSchlussarten, 74);
KV_RECORD_AT(TWinkelDaten, Auflager_Exentritaet, 75);
KV_RECORD_AT(TWinkelDaten, Verp_Stueck, 79);
KV_RECORD_AT(TWinkelDaten, Zul_Last_laengs_vers, 83);
KV_RECORD_AT(TWinkelDaten, Zul_Last_quervers, 91);
KV_RECORD_AT(TWinkelDaten, Zul_Last_laengs_Reib, 99);
KV_RECORD_AT(TWinkelDaten, Zul_Last_quer_Reib, 107);
KV_RECORD_AT(TWinkelDaten, Sym_Achse, 115);
KV_RECORD_AT(TWinkelDaten, ASym_Abstand, 119);
KV_RECORD_AT(TWinkelDaten, ASym_Achse, 123);
KV_RECORD_AT(TWinkelDaten, Durchgangsloch_max, 127);
KV_RECORD_AT(TWinkelDaten, Klemmdicke, 131);
KV_RECORD_AT(TWinkelDaten, Passend_zu, 135);

static_assert(sizeof(TSchraubeDaten) == 243);
KV_RECORD_AT(TSchraubeDaten, SchraubeGewindeNr, 11);
KV_RECORD_AT(TSchraubeDaten, Produkttext_Nr, 15);
KV_RECORD_AT(TSchraubeDaten, Montagetext_Nr, 19);
KV_RECORD_AT(TSchraubeDaten, Bezeichnung, 23);
KV_RECORD_AT(TSchraubeDaten, Eigengewicht, 74);
KV_RECORD_AT(TSchraubeDaten, Gewinde_vorhanden, 82);
KV_RECORD_AT(TSchraubeDaten, Gewinde_M, 83);
KV_RECORD_AT(TSchraubeDaten, Schiebeelement, 87);
KV_RECORD_AT(TSchraubeDaten, Staerke_mm, 88);
KV_RECORD_AT(TSchraubeDaten, Laenge_L1_mm, 92);
KV_RECORD_AT(TSchraubeDaten, Laenge_L2_mm, 96);
KV_RECORD_AT(TSchraubeDaten, Profile, 100);
KV_RECORD_AT(TSchraubeDaten, Zul_Zuglast_N, 220);
KV_RECORD_AT(TSchraubeDaten, Verp_Stueck, 228);
KV_RECORD_AT(TSchraubeDaten, ScrewPackage, 232);

static_assert(sizeof(TGewindestabDaten) == 110);
KV_RECORD_AT(TGewindestabDaten, Produkttext_Nr, 11);
KV_RECORD_AT(TGewindestabDaten, Montagetext_Nr, 15);
KV_RECORD_AT(TGewindestabDaten, Bezeichnung, 19);
KV_RECORD_AT(TGewindestabDaten, Laenge_mm, 70);
KV_RECORD_AT(TGewindestabDaten, Laenge, 74);
KV_RECORD_AT(TGewindestabDaten, Gewinde_M, 78);
KV_RECORD_AT(TGewindestabDaten, Eigengewicht, 82);
KV_RECORD_AT(TGewindestabDaten, Zulaessige_spanung_zug, 90);
KV_RECORD_AT(TGewindestabDaten, Zulaessige_spannung_druck, 98);
KV_RECORD_AT(TGewindestabDaten, Verpackung_pro_Stueck, 106);

static_assert(sizeof(TScrewPackageAnchor) == 11);

static_assert(sizeof(TRohrDaten) == 210);
KV_RECORD_AT(TRohrDaten, Wassergewicht, 4);
KV_RECORD_AT(TRohrDaten, Rohrgewicht, 12);
KV_RECORD_AT(TRohrDaten, Stuetzeweite_Katalog_m, 20);
KV_RECORD_AT(TRohrDaten, Hersteller, 28);
KV_RECORD_AT(TRohrDaten, HerstellerLg, 79);
KV_RECORD_AT(TRohrDaten, Rohrgroesse, 130);
KV_RECORD_AT(TRohrDaten, Wassergefuellt, 181);
KV_RECORD_AT(TRohrDaten, Nennweite_DN, 182);
KV_RECORD_AT(TRohrDaten, Nennweite_Zoll, 186);
KV_RECORD_AT(TRohrDaten, Aussendurchmesser_mm, 194);
KV_RECORD_AT(TRohrDaten, Innendurchmesser_mm, 202);

static_assert(sizeof(TRohrschelleDaten) == 187);
KV_RECORD_AT(TRohrschelleDaten, Produkttext_Nr, 11);
KV_RECORD_AT(TRohrschelleDaten, Montagetext_Nr, 15);
KV_RECORD_AT(TRohrschelleDaten, Bezeichnung, 19);
KV_RECORD_AT(TRohrschelleDaten, Eigengewicht, 70);
KV_RECORD_AT(TRohrschelleDaten, Reserviert, 78);
KV_RECORD_AT(TRohrschelleDaten, I_Rohrdurchmesser_min, 94);
KV_RECORD_AT(TRohrschelleDaten, I_Rohrdurchmesser_max, 102);
KV_RECORD_AT(TRohrschelleDaten, Nenngroesse_Zoll, 110);
KV_RECORD_AT(TRohrschelleDaten, NW_Rohr_mm, 118);
KV_RECORD_AT(TRohrschelleDaten, Staerke, 122);
KV_RECORD_AT(TRohrschelleDaten, Anschlussgewinde1_M, 130);
KV_RECORD_AT(TRohrschelleDaten, Anschlussgewinde2_M, 134);
KV_RECORD_AT(TRohrschelleDaten, Anschlussgewinde1_Z, 138);
KV_RECORD_AT(TRohrschelleDaten, Anschlussgewinde2_Z, 146);
KV_RECORD_AT(TRohrschelleDaten, Verschlussschraube_M, 154);
KV_RECORD_AT(TRohrschelleDaten, Nutzlast_zentr_Zug, 175);
KV_RECORD_AT(TRohrschelleDaten, Verpackung_Stueck, 183);

static_assert(sizeof(TGewindestiftDaten) == 82);
KV_RECORD_AT(TGewindestiftDaten, Produkttext_Nr, 11);
KV_RECORD_AT(TGewindestiftDaten, Montagetext_Nr, 15);
KV_RECORD_AT(TGewindestiftDaten, Bezeichnung, 19);
KV_RECORD_AT(TGewindestiftDaten, Gewinde_M, 70);
KV_RECORD_AT(TGewindestiftDaten, Laenge_mm, 74);
KV_RECORD_AT(TGewindestiftDaten, Verpackung_pro_Stueck, 78);

static_assert(sizeof(TDaemmungDaten) == 269);
KV_RECORD_AT(TDaemmungDaten, Vorhanden, 4);
KV_RECORD_AT(TDaemmungDaten, Daemmdicke, 5);
KV_RECORD_AT(TDaemmungDaten, Gewicht, 9);
KV_RECORD_AT(TDaemmungDaten, Bezeichnung, 17);
KV_RECORD_AT(TDaemmungDaten, Hersteller, 68);
KV_RECORD_AT(TDaemmungDaten, Material, 119);
KV_RECORD_AT(TDaemmungDaten, Baustoffklasse, 170);
KV_RECORD_AT(TDaemmungDaten, Zul_Druckspannung, 221);
KV_RECORD_AT(TDaemmungDaten, Schmelzpunkt, 229);
KV_RECORD_AT(TDaemmungDaten, Waermeleitfaehigkeit, 237);
KV_RECORD_AT(TDaemmungDaten, Spez_Waermekapazitaet, 245);
KV_RECORD_AT(TDaemmungDaten, Wasserdampf_Diffusionswid, 253);
KV_RECORD_AT(TDaemmungDaten, Mindestrohdichte, 261);

static_assert(sizeof(TRohrbefestigungDaten) == 1041);
KV_RECORD_AT(TRohrbefestigungDaten, Rohrschelle, 210);
KV_RECORD_AT(TRohrbefestigungDaten, Schraube, 397);
KV_RECORD_AT(TRohrbefestigungDaten, Gewindestift, 640);
KV_RECORD_AT(TRohrbefestigungDaten, Daemmung, 722);
KV_RECORD_AT(TRohrbefestigungDaten, Last, 991);
KV_RECORD_AT(TRohrbefestigungDaten, Medientemperatur, 999);
KV_RECORD_AT(TRohrbefestigungDaten, Schelle_auf_Rohr, 1003);
KV_RECORD_AT(TRohrbefestigungDaten, Stuetzweite, 1004);
KV_RECORD_AT(TRohrbefestigungDaten, Laengenausdehnung, 1012);
KV_RECORD_AT(TRohrbefestigungDaten, Zusatzgewicht, 1020);
KV_RECORD_AT(TRohrbefestigungDaten, Reserviert, 1028);
KV_RECORD_AT(TRohrbefestigungDaten, Wachstumsrichtung, 1036);
KV_RECORD_AT(TRohrbefestigungDaten, Traeger, 1037);

#undef KV_RECORD_AT

// --- Whole-record bytes ---------------------------------------------------------

template <class R>
concept KatalogRecord = std::is_trivially_copyable_v<R> && std::is_standard_layout_v<R> && alignof(R) == 1;

// The record as it is stored: all bytes, reserved and tail bytes included.
template <KatalogRecord R>
QByteArray RecordToBytes(const R& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), static_cast<qsizetype>(sizeof(R)));
}

// Reads a record from exactly sizeof(R) bytes; any other size leaves the
// record as it is and returns false.
template <KatalogRecord R>
bool RecordFromBytes(QByteArrayView bytes, R& record)
{
    if (bytes.size() != static_cast<qsizetype>(sizeof(R)))
        return false;
    std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(R));
    return true;
}

// Tags of the records in the binary companion of the project file.
enum class TKatalogRecordTag : std::int32_t {
    Rohrbefestigung = 0,     // TRohrbefestigungDaten
    Schiene = 1,             // TSchieneDaten
    Winkel = 2,              // TWinkelDaten
    Gewindestab = 3,         // TGewindestabDaten
    ScrewPackageAnchor = 4,  // TScrewPackageAnchor
    Klaue = 5,               // TSchraubeDaten as claw
};

// The size of the record behind a tag; 0 for an unknown tag.
constexpr std::int32_t RecordSizeOfTag(std::int32_t tag)
{
    switch (tag) {
    case 0: return sizeof(TRohrbefestigungDaten);
    case 1: return sizeof(TSchieneDaten);
    case 2: return sizeof(TWinkelDaten);
    case 3: return sizeof(TGewindestabDaten);
    case 4: return sizeof(TScrewPackageAnchor);
    case 5: return sizeof(TSchraubeDaten);
    default: return 0;
    }
}

// --- Helpers ------------------------------------------------------------------

// The profile fields of a rail (Breite, Hoehe, Nut, Dicke) as one entry.
TProfilPassung ProfilVonSchiene(const TSchieneDaten& schiene);

// The metric thread size of a catalogue row: D_Gewinde_M rounded, or, when
// that is 0, D_Gewinde_Zoll x 25.4 rounded (ties to the even integer).
std::int32_t GewindeGroesseM(double D_Gewinde_M, double D_Gewinde_Zoll);

// --- Default records --------------------------------------------------------------
// Process-wide values that the structure objects copy when they create a new
// element. They hold their values from program start; InitDefaultRecords sets
// them again.

extern TRohrbefestigungDaten DefaultRohrbefestigung;
extern TSchieneDaten DefaultSchiene;
extern TSchieneDaten DefaultSchiene2;
extern TWinkelDaten DefaultWinkel;
extern TWinkelDaten DefaultWinkel2;
extern TSchraubeDaten DefaultKlaue;
extern TGewindestabDaten DefaultGewindestab;
extern TScrewPackageAnchor DefaultScrewPackageAnchor;

void InitDefaultRecords();
