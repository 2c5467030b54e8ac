/*
 * Builds, loads, draws and checks two fixings with two supports: one hangs its beam on a pair of
 * threaded rods, the other anchors the beam's rail directly at both ends, and both own a set of
 * intermediate supports. The geometry depends on the first beam, and its rectangles feed the
 * drawing and the hit areas. Rod and nut are loaded from the section's keys, then from the
 * companion, and the beams follow; AnkerMasse supplies anchor sizes by rail width.
 */
#include "fixings/UGewindestabObj.h"

#include "catalogue/Spannungsquerschnitt.h"

#include "platform/KvError.h"
#include "common/LoadSaveIni.h"
#include "fixings/UBegleitRecords.h"
#include "fixings/UStrukturAnfragen.h"
#include "fixings/UStrukturDialoge.h"
#include "base/UTools.h"
#include "fixings/UTraegerObj.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint8_t TagGewindestab = 3;
constexpr std::uint8_t TagAnkermutter = 4;

bool IstNull(double v) { return std::fabs(v) <= 0.0005; }

}  // namespace

// Picks the anchor's dimensions by rail width. 27 and 28 share the small set; a width not listed,
// 41 for instance, gets the last one, which differs from that for 38 in the first value alone, so
// no width is refused.
TAnkerMasse AnkerMasse(int Breite)
{
    if (Breite == 27 || Breite == 28)
        return {25.0, 10.0, 3.0, 8.0, 4.0};
    if (Breite == 38)
        return {40.0, 10.0, 4.0, 10.0, 5.0};
    return {50.0, 10.0, 4.0, 10.0, 5.0};
}

// =========================================================================================
// TGewindestabDoppel
// =========================================================================================

TGewindestabDoppel::TGewindestabDoppel(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                                       double AbstandRahmen, std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse)
    : TBasicDoppelSymBefestigung(Name, Canvas, Position, AbstandRahmen, Wachstumsrichtung, Trasse),
      Ankermutter(std::make_unique<TGewindeAnkerBef>(DefaultScrewPackageAnchor))
{
    Zwischenauflager = std::make_unique<TZwischenauflGewinde>(this);
    // Inside a constructor these virtual calls reach the versions of this class or its bases, not
    // an override further down. They come last, when rod, nut and intermediate supports exist.
    Absolute_Masse_Berechnen();
    Paint();
}

TGewindestabDoppel::TGewindestabDoppel(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                       const QString& Section, int ProgressFrom, int ProgressTo)
    : TBasicDoppelSymBefestigung(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo),
      Gewindestab(DefaultGewindestab),
      Ankermutter(std::make_unique<TGewindeAnkerBef>(DefaultScrewPackageAnchor))
{
    auto Z = std::make_unique<TZwischenauflGewinde>(this);
    ZwischenauflagerLesen(Ini, Section, *Z);
    Zwischenauflager = std::move(Z);

    Gewindestab.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("GewindestArtNr"), QString()));
    Gewindestab.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("GewindestBezeichnung"), QString()));
    // A missing key gives 0 here, not the length from DefaultGewindestab, because the default
    // argument replaces what was there.
    Gewindestab.Laenge_mm = Ini.ReadInteger(Section, QStringLiteral("Laenge_Max"), 0);
    Gewindestab.Laenge = Ini.ReadInteger(Section, QStringLiteral("Laenge"), 0);
    // Mutter refers to the number inside Ankermutter, so the key and the companion record both
    // land there without being copied back.
    TString10& Mutter = *Ankermutter->GetAnkermutterArtNr();
    Mutter.SetText(Ini.ReadString(Section, QStringLiteral("AnkermArtNr"), QString()));

    // After the first failed record nothing more is read from the companion:
    // the next record may already belong to a beam.
    BegleitFehler = Stream == nullptr || !Begleitdatei::LeseRecord(*Stream, TagGewindestab, Gewindestab)
                    || !Begleitdatei::LeseRecord(*Stream, TagAnkermutter, Mutter);
    if (BegleitFehler) {
        if (ISchienenDialogOhneAnzeige* Dialog = ISchienenDialogOhneAnzeige::Instance())
            Dialog->DatenErgaenzen(nullptr, &Gewindestab, nullptr, nullptr, nullptr, nullptr, &Mutter);
    }
}

TGewindestabDoppel* TGewindestabDoppel::CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                       const QString& Section, int ProgressFrom, int ProgressTo)
{
    auto* B = new TGewindestabDoppel(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo);
    // BegleitFehler is known once the constructor has finished; if it is set, the beams too are
    // read without the stream. Fitting the intermediate supports has to wait until the beams are
    // there, and a null result is passed on to the caller.
    B = MitTraegernGelesen(B, Canvas, Ini, B->BegleitFehler ? nullptr : Stream, Section, ProgressFrom, ProgressTo);
    // a file written with a support beyond its beam still opens
    if (B != nullptr)
        B->ZwischenauflagerEinpassen();
    return B;
}

TGewindestabDoppel::~TGewindestabDoppel() { FreeTraeger(); }

// Clamps the length, the upper bound winning if the two conflict, and hands the clamped value, not
// Value, to the intermediate rods so that they stay as long as the outer ones. With Laenge_mm 1000
// a Value of 1200 gives both kinds 1000.
void TGewindestabDoppel::SetLaenge(int Value)
{
    Gewindestab.Laenge = std::min(std::max(Value, MinLaengeUeberTraegern()), int(Gewindestab.Laenge_mm));
    if (auto* Z = dynamic_cast<TZwischenauflGewinde*>(Zwischenauflager.get()))
        Z->GetGewindestabDaten().Laenge = Gewindestab.Laenge;
}

void TGewindestabDoppel::LaengeBearbeiten()
{ LaengeEingeben(*this); }

void TGewindestabDoppel::Bearbeiten()
{
    if (IStrukturAnfragen* A = IStrukturAnfragen::Instance())
        A->GewindestabKonfigurierenPosten(TObjektRef<TZeichnungsobjekt>(this, Leben));
}

// The object exists even when no support is set; callers then get null and must be ready for it.
// The fixing keeps ownership.
TBasicZwischenauflager* TGewindestabDoppel::GetZwischenauflager()
{
    return HatZwischenauflager() ? Zwischenauflager.get() : nullptr;
}

void TGewindestabDoppel::Recalc()
{
    TBasicDoppelSymBefestigung::Recalc();
    HitRect1 = StielRechteck[0];
    HitRect2 = StielRechteck[1];
}

// Spaces the rods by the first beam, then lays out their rectangles. With X 100, Gewinde_M 10 and
// AbstandRahmen 500 the rods span 95 to 105 and 595 to 605.
void TGewindestabDoppel::Absolute_Masse_Berechnen()
{
    // The beam reaches beyond each rod axis by the support distance.
    AbstandVomErstenTraeger("TGewindestabDoppel.Absolute_Masse_Berechnen ist im Moment nur für Träger "
                            "implementiert, die das Interface ISchiene unterstützen");
    const double X = GetAbsolut().X;
    const double Y = GetAbsolut().Y;
    const double M = Gewindestab.Gewinde_M;
    const double L = Gewindestab.Laenge;
    const double R = AbstandRahmen;
    if (GetWachstumsrichtung() == 3) {
        StielRechteck[0] = KoordRect(X - M / 2.0, Y, X + M / 2.0, Y + L);
        StielRechteck[1] = KoordRect(X + R - M / 2.0, Y, X + R + M / 2.0, Y + L);
    }
    // The positions count from the left rod's axis.
    GewindeauflagerRechtecke(X, Y, L);
}

void TGewindestabDoppel::GetStielNachweis(TNachweisWerte& W)
{
    // Zero here means that no permitted load is given, not that no load is allowed: NachweisOK
    // counts on the connection checks passing with these values.
    W.ZulLast1Laengs = W.ZulLast1Quer = W.ZulLast2Laengs = W.ZulLast2Quer = 0.0;
    W.ZulDurchbiegung = GetLaenge() * (Trasse != nullptr ? Trasse->GetDurchbiegKonsole() : 0.0);
    W.ZulSpannung = Gewindestab.Zulaessige_spanung_zug;
    StielErgebnisse(W);
    // A rod carries its compression on its stress area and buckles on its
    // core: solid round bar, curve c.
    const double Druck = Gewindestab.Zulaessige_spannung_druck > 0.0 ? double(Gewindestab.Zulaessige_spannung_druck)
                                                                     : double(Gewindestab.Zulaessige_spanung_zug);
    // Druck falls back on the permitted tension when no compression value above 0 is stored.
    // Stress area and moment of inertia both derive from Gewinde_M, so they describe the same
    // thread.
    StielKnicken(W, GewindeSpannungsquerschnitt(Gewindestab.Gewinde_M), GewindeTraegheitsmoment(Gewindestab.Gewinde_M),
                 GewindestabEModul, Druck, TKnicklinie::c, GetLaenge());
}

bool TGewindestabDoppel::NachweisOK()
{
    // No permitted connection loads: the connection checks always pass.
    // every check is asked, so that each failure lands in the status set
    bool OK = TBasicDoppelSymBefestigung::NachweisOK();
    OK = NachweisStielSpannung() && OK;
    OK = NachweisStielKnicken() && OK;
    OK = NachweisAnschluss1Bedingt() && OK;
    OK = NachweisAnschluss2Bedingt() && OK;
    return OK;
}

void TGewindestabDoppel::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    const TString10& Mutter = *Ankermutter->GetAnkermutterArtNr();
    // The loading constructor takes the rod first and then the nut. In the reverse order the first
    // tag would not match, and nothing more would be read from the companion.
    if (Stream != nullptr) {
        Begleitdatei::SchreibeRecord(*Stream, TagGewindestab, Gewindestab);
        Begleitdatei::SchreibeRecord(*Stream, TagAnkermutter, Mutter);
    }
    TBasicDoppelSymBefestigung::SaveToFile(F, Stream, Section);
    ZwischenauflagerSchreiben(F, Zwischenauflager.get());
    WriteKeyValue(F, QStringLiteral("GewindestArtNr"), Gewindestab.ArtNr.Text());
    WriteKeyValue(F, QStringLiteral("GewindestBezeichnung"), Gewindestab.Bezeichnung.Text());
    WriteKeyInt(F, QStringLiteral("Laenge_Max"), Gewindestab.Laenge_mm);
    WriteKeyInt(F, QStringLiteral("Laenge"), Gewindestab.Laenge);
    WriteKeyValue(F, QStringLiteral("AnkermArtNr"), Mutter.Text());
    SaveTraeger(F, Stream, Section);
}

// =========================================================================================
// TDirektDoppel
// =========================================================================================

TDirektDoppel::TDirektDoppel(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                             double AbstandRahmen, std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse)
    : TBasicDoppelSymBefestigung(Name, Canvas, Position, AbstandRahmen, Wachstumsrichtung, Trasse),
      AnkerAnschluss(std::make_unique<TSchieneAnkerBef>())
{
    // No measuring or painting here, unlike the rod fixing: Absolute_Masse_Berechnen returns at
    // once while there is no beam.
    Zwischenauflager = std::make_unique<TZwischenauflAnker>(this);
}

TDirektDoppel::TDirektDoppel(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                             int ProgressFrom, int ProgressTo)
    : TBasicDoppelSymBefestigung(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo),
      AnkerAnschluss(std::make_unique<TSchieneAnkerBef>())
{
    auto Z = std::make_unique<TZwischenauflAnker>(this);
    ZwischenauflagerLesen(Ini, Section, *Z);
    Zwischenauflager = std::move(Z);
}

TDirektDoppel* TDirektDoppel::CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                             const QString& Section, int ProgressFrom, int ProgressTo)
{
    return MitTraegernGelesen(new TDirektDoppel(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo), Canvas, Ini,
                            Stream, Section, ProgressFrom, ProgressTo);
}

TDirektDoppel::~TDirektDoppel() { FreeTraeger(); }

void TDirektDoppel::Recalc()
{
    TBasicDoppelSymBefestigung::Recalc();
    HitRect1 = StielRechteck[0];
    HitRect2 = StielRechteck[1];
}

// The plates take their size and height from the first beam's rail, so without a beam the
// rectangles keep their old values, and Paint does not draw them.
void TDirektDoppel::Absolute_Masse_Berechnen()
{
    if (Traeger.empty())
        return;
    AbstandVomErstenTraeger("TDirektDoppel.Absolute_Masse_Berechnen ist im Moment nur für Träger implementiert, "
                            "die das Interface ISchiene unterstützen");
    TTraeger* T = Traeger.front();
    T->PositionKorrigieren();
    const TSchieneDaten& Schiene = T->GetSchieneDaten();

    const TAnkerMasse A = AnkerMasse(Schiene.Breite);
    if (GetWachstumsrichtung() != 3)
        return;
    const double X = GetAbsolut().X;
    // Y grows downwards, so Yb is the rail's underside, with the height cut to a whole number:
    // 41.3 counts as 41. Plates reach from Oben above it to Unten below it, and the nuts hang
    // under the plates.
    const double Yb = GetAbsolut().Y + int(Schiene.Hoehe);
    const auto Platte = [&](double x) {
        return KoordRect(x - A.Breite / 2.0, Yb - A.Oben, x + A.Breite / 2.0, Yb + A.Unten);
    };
    const auto Mutter = [&](double x) {
        return KoordRect(x - A.MutterBreite / 2.0, Yb + A.Unten, x + A.MutterBreite / 2.0,
                         Yb + A.Unten + A.MutterHoehe);
    };
    // Index 0 is the left end, 1 the right. With X 100 and AbstandRahmen 600 the end plates centre
    // on 100 and 700, and an intermediate position of 250 lands on 350.
    for (std::size_t i = 0; i < 2; ++i) {
        const double Ende = X + (i == 0 ? 0.0 : AbstandRahmen);
        StielRechteck[i] = Platte(Ende);
        StielMutterRechteck[i] = Mutter(Ende);
        // Intermediate positions are measured from the left anchor point.
        const double p = X + Zwischenauflager->GetPositionen()[i];
        ZwischenauflagerRechteck[i] = Platte(p);
        MutterRechteck[i] = Mutter(p);
    }
}

// Draws what Absolute_Masse_Berechnen laid out before. The beam comes first, so that plates and
// nuts appear over its rail, and the dimension comes last.
void TDirektDoppel::Paint()
{
    TBasicBefestigung::Paint();
    TCanvas* C = GetCanvas();
    if (C == nullptr)
        return;
    if (Traeger.empty()) {
        // Without a beam there is no rail to anchor: only the dimension.
        PaintBemassung();
        return;
    }
    Traeger.front()->Paint();
    TBasicBefestigung::Paint();
    for (std::size_t i = 0; i < 2; ++i) {
        C->Rectangle(KoordRectToRect(StielRechteck[i]));
        C->Rectangle(KoordRectToRect(StielMutterRechteck[i]));
    }
    // A position within 0.0005 of zero marks an unused support; its rectangles practically
    // coincide with the left end plate and are left out.
    for (std::size_t i = 0; i < 2; ++i) {
        if (IstNull(Zwischenauflager->GetPositionen()[i]))
            continue;
        C->Rectangle(KoordRectToRect(ZwischenauflagerRechteck[i]));
        C->Rectangle(KoordRectToRect(MutterRechteck[i]));
    }
    PaintBemassung();
}

void TDirektDoppel::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    TBasicDoppelSymBefestigung::SaveToFile(F, Stream, Section);
    ZwischenauflagerSchreiben(F, Zwischenauflager.get());
    SaveTraeger(F, Stream, Section);
}
