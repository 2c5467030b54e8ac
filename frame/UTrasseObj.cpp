/*
 * Keeps a route: its root fixing, its two parts lists, its result and the message of a failed
 * calculation. A fixing comes either from one of the Create methods, which share Erzeugen, or from
 * CreateFromFile; both take it from a factory and tie it to the route before it is used further.
 * Paint then measures, recalculates and draws it. Parts lists, calculation, refresh and drawing
 * size are reached through the functions in TrasseDienste, and those left empty are skipped, so a
 * route also works without them.
 */
#include "frame/UTrasseObj.h"

#include "platform/KvCanvas.h"
#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "base/Sprachauswahl.h"
#include "frame/UProjektObj.h"
#include "base/UTools.h"
#include "frame/UTrasseBefestigung.h"
#include "model/UZeichnungsHost.h"
#include "model/UZeichnungsObj.h"
#include "fixings/UTraegerObj.h"

#include <algorithm>

TTrasseDienste& TrasseDienste()
{
    // One table for the whole program, built on the first call. Callers get a reference, so a
    // service set later is seen by the next lookup.
    static TTrasseDienste dienste;
    return dienste;
}

QString TrasseText(int Nr)
{
    const auto& text = TrasseDienste().Text;
    return text ? text(Nr) : GetText(Nr);
}

std::optional<TBefestigungsKlasse> KlasseVonMontageArt(TMontageArt Art)
{
    // Several mounting types share a class: 0 to 2 are one, 3 and 4 another. 6 has no case and
    // ends in default like any unknown number, which CreateFromFile answers with an exception.
    switch (Art) {
    case 0:
    case 1:
    case 2: return TBefestigungsKlasse::SchieneDoppelHaengend;
    case 3:
    case 4: return TBefestigungsKlasse::GewindestabDoppel;
    case 5: return TBefestigungsKlasse::DirektDoppel;
    case 7: return TBefestigungsKlasse::SchieneSchieneDirekt;
    case 8: return TBefestigungsKlasse::SchieneEinzelHorizontal;
    default: return std::nullopt;
    }
}

namespace {
[[noreturn]] void MontageartNichtDefiniert()
{
    throw EKolvanti("Montageart nicht definiert");
}
} // namespace

TTrasse::TTrasse(TCanvas* Image_, TProjekt* Projekt_) : Image(Image_), Projekt(Projekt_)
{
    // The service is looked up once, here. A route built before it is installed stays without
    // lists, so the set-up has to run before the first route is made.
    if (const auto& neu = TrasseDienste().NeueStueckliste) {
        BestellData = neu(*this, true);
        MontageData = neu(*this, false);
    }
}

// The members go in reverse order of declaration: the root fixing first,
// while the lists its objects may refer to still exist.
TTrasse::~TTrasse() = default;

double TTrasse::GetDurchbiegKonsole() const { return Projekt ? Projekt->DurchbiegKonsole : 1.0 / 150.0; }

// Without a project the limits are fixed: 0.005, which is 1/200, for the rail, and 1/150 for the
// bracket.
double TTrasse::GetDurchbiegSchiene() const { return Projekt ? Projekt->DurchbiegSchiene : 0.005; }

const t_Gesamtbefestigung* TTrasse::GetErgebnis() const { return Berechnet ? &Ergebnis : nullptr; }

void TTrasse::SetBerechnungsfehler(const QString& Fehler)
{
    Berechnet = false;
    // A calculation that fails midway leaves the load cases merged so far in Ergebnis. Clearing it
    // keeps such a partial result from being taken for a whole one.
    Ergebnis = t_Gesamtbefestigung{};
    Berechnungsfehler = Fehler;
}

QString TTrasse::GetCaption() const
{
    if (!ProjektData.TrasseBezeichnung.isEmpty())
        return ProjektData.TrasseBezeichnung;
    return QStringLiteral("[ ") + TrasseText(708) + QStringLiteral(" ]");
}

void TTrasse::Erzeugen(const TBefestigungsParameter& P)
{
    // An installed factory takes precedence over StrukturFabrik. If there is none, the exception
    // comes before the present fixing is touched; if the factory returns nothing, that fixing has
    // already been replaced.
    IBefestigungsFabrik* fabrik = TrasseDienste().Fabrik ? TrasseDienste().Fabrik : &StrukturFabrik();
    if (!fabrik)
        MontageartNichtDefiniert();
    Befestigung = fabrik->Erzeugen(P, Image);
    if (!Befestigung)
        MontageartNichtDefiniert();
    // The fixing reads its deflection limits and results from its route,
    // a new one as much as one read from a file.
    Befestigung->SetTrasse(this);
    fabrik->Einrichten(*Befestigung, P);
}

void TTrasse::CreateSchieneDoppelHaengend(const QString& Name, const t_Double_Point& Position, int Rahmenabstand,
                                          int Stiellaenge, std::uint8_t Wachstumsrichtung)
{
    Erzeugen({TBefestigungsKlasse::SchieneDoppelHaengend, MontageArt, Name, Position, Rahmenabstand, Stiellaenge,
              Wachstumsrichtung});
}

void TTrasse::CreateGewindestabDoppel(const QString& Name, const t_Double_Point& Position, int Rahmenabstand,
                                      int Stablaenge)
{
    // The parameters go by position: distance first, then length, then growth direction. This kind
    // takes no direction from the caller and passes the constant 3.
    Erzeugen({TBefestigungsKlasse::GewindestabDoppel, MontageArt, Name, Position, Rahmenabstand, Stablaenge, 3});
}

void TTrasse::CreateDirektDoppel(const QString& Name, const t_Double_Point& Position, int Rahmenabstand)
{
    Erzeugen({TBefestigungsKlasse::DirektDoppel, MontageArt, Name, Position, Rahmenabstand, 0, 3});
}

void TTrasse::CreateSchieneSchieneDirekt(const QString& Name, const t_Double_Point& Position, int Schienenlaenge,
                                         std::uint8_t Wachstumsrichtung)
{
    // There is no frame distance here, so its place holds 0 and the rail length goes into the
    // place the other kinds use for the post or rod length.
    Erzeugen({TBefestigungsKlasse::SchieneSchieneDirekt, MontageArt, Name, Position, 0, Schienenlaenge,
              Wachstumsrichtung});
}

void TTrasse::CreateSchieneEinzelHorizontal(const QString& Name, const t_Double_Point& Position,
                                            std::uint8_t Wachstumsrichtung)
{
    Erzeugen({TBefestigungsKlasse::SchieneEinzelHorizontal, MontageArt, Name, Position, 0, 0, Wachstumsrichtung});
}

TRect TTrasse::GetExtent()
{
    // Starting from a zero rectangle keeps the origin inside the extent. Objects reaching from 20
    // to 300 across and 10 to 200 down give 0, 0, 350, 250 after the margin; a route without a
    // fixing gives 0, 0, 50, 50.
    TRect r{0, 0, 0, 0};
    if (Befestigung) {
        for (TZeichnungsobjekt* o : Befestigung->ZeichnungsObjekte()) {
            if (!o)
                continue;
            const auto dazu = [&r](const TRect& h) {
                r.Left = std::min(r.Left, h.Left);
                r.Top = std::min(r.Top, h.Top);
                r.Right = std::max(r.Right, h.Right);
                r.Bottom = std::max(r.Bottom, h.Bottom);
            };
            dazu(KoordRectToRect(o->GetHitRect1()));
            dazu(KoordRectToRect(o->GetHitRect2()));
            // a beam's add-pipe buttons stand beside it (a wall rail's some
            // way right of its end): the drawing reaches over them
            if (auto* t = dynamic_cast<TTraeger*>(o)) {
                const TRect b = t->GetButtonFlaeche();
                // An area without width or height is left out, since its coordinates could still
                // stretch the extent.
                if (b.Width() > 0 && b.Height() > 0)
                    dazu(b);
            }
        }
    }
    r.Right += 50;
    r.Bottom += 50;
    return r;
}

void TTrasse::Paint(int Flags)
{
    if (!Befestigung || !Image)
        return;
    TCanvas& c = *Image;
    c.Pen.Color = ColorPaint;
    c.Brush.Color = ColorClear;
    // The order matters: positions are worked out anew before the extent is measured, and the
    // drawing size is announced before anything is drawn.
    Befestigung->Invalidate();
    Befestigung->Absolute_Masse_Berechnen();
    const TRect e = GetExtent();
    if (const auto& groesse = TrasseDienste().ZeichnungsGroesse)
        groesse(e.Right - e.Left, e.Bottom - e.Top);
    const bool ohneBerechnung = (Flags & ZF_OHNE_BERECHNUNG) != 0;
    // While the left button is held the refresh is skipped, unless the caller sets
    // ZF_BERECHNEN_BEIM_ZIEHEN. ZF_OHNE_BERECHNUNG skips it in either case.
    const bool ziehen = LeftButtonDown() && (Flags & ZF_BERECHNEN_BEIM_ZIEHEN) == 0;
    if (!ohneBerechnung && !ziehen) {
        if (const auto& akt = TrasseDienste().Aktualisieren)
            akt(*this);
    }
    Befestigung->Neuzeichnen(Flags);
    c.Pen.Color = ColorPaint;
    c.Brush.Color = ColorPaint;
    c.Brush.Style = TBrushStyle::bsBDiagonal;
    const TRect bild = c.ClipRect();
    // The hatched strip is 50 mm converted to pixels: down the left edge for a single fixing,
    // along the top for the others. It is drawn after the fixing and so lies over it.
    const int breite = MmToPixel(50.0);
    if (Befestigung->IstEinzelbefestigung())
        c.Rectangle(0, 0, breite, bild.Bottom);
    else
        c.Rectangle(0, 0, bild.Right, breite);
    c.Pen.Color = ColorPaint;
    c.Brush.Style = TBrushStyle::bsSolid;
}

void TTrasse::MouseEvent(t_MausEreignis& Ereignis)
{
    if (Befestigung)
        Befestigung->Objekt().MouseEvent(Ereignis);
    // The fixing has the first say. Only a left press it did not handle goes on to clear the
    // selection.
    if (Ereignis.Handled || Ereignis.Msg != ME_LINKS_AB)
        return;
    IZeichnungsHost* host = ZeichnungsHost();
    if (!host)
        return;
    if (TZeichnungsobjekt* marked = host->GetMarkedObjekt()) {
        // The object is deactivated while the host still knows it; the redraw comes last so that
        // it shows the cleared state.
        marked->SetAktiv(false);
        host->SetMarkedObjekt(nullptr);
        host->Neuzeichnen(0);
    }
}

void TTrasse::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    F.WriteLine(QString());
    F.WriteLine(QLatin1Char('[') + Section + QLatin1Char(']'));
    WriteKeyValue(F, QStringLiteral("Caption"), GetCaption());
    WriteKeyInt(F, QStringLiteral("MontageArt"), MontageArt);
    // Sub-sections are named after the route's own: for a section R the order list goes to
    // R_Stueckliste and the fixing to R_0. CreateFromFile reads these same names, so both must
    // change together. The assembly list is not written.
    if (BestellData)
        BestellData->SaveToFile(F, Stream, Section + QStringLiteral("_Stueckliste"));
    if (Befestigung)
        Befestigung->Objekt().SaveToFile(F, Stream, Section + QStringLiteral("_0"));
}

std::unique_ptr<TTrasse> TTrasse::CreateFromFile(TCanvas* Image, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                 const QString& Section, int ProgressFrom, int ProgressTo,
                                                 TProjekt* Projekt)
{
    const TTrasseDienste& d = TrasseDienste();
    if (d.Fortschritt)
        d.Fortschritt(ProgressFrom, ProgressTo, QString(), 0.0);
    auto t = std::make_unique<TTrasse>(Image, Projekt);
    t->ProjektData.LoadFromIni(Ini, Section + QStringLiteral("_ProjektData"));
    Ini.RequireSection(Section);
    Ini.RequireSection(Section + QStringLiteral("_ProjektData"));
    t->MontageArt = static_cast<TMontageArt>(Ini.ReadRequiredInteger(Section, QStringLiteral("MontageArt")));
    const auto klasse = KlasseVonMontageArt(t->MontageArt);
    if (!klasse)
        MontageartNichtDefiniert();
    IBefestigungsFabrik* fabrik = d.Fabrik ? d.Fabrik : &StrukturFabrik();
    // The fixing gets the first half of the progress range. Halves round to the even number: from
    // 20 to 45 the half is 12.5, which becomes 12, so the fixing reports from 20 to 32.
    const int mitte = ProgressFrom + RoundHalfEven((ProgressTo - ProgressFrom) / 2.0);
    t->Befestigung = fabrik->CreateFromFile(*klasse, Image, Ini, Stream, Section + QStringLiteral("_0"),
                                              ProgressFrom, mitte);
    if (!t->Befestigung)
        MontageartNichtDefiniert();
    // The tie to the route comes before the calculation because the fixing reads its deflection
    // limits through the route.
    t->Befestigung->SetTrasse(t.get());
    if (d.Berechnen)
        d.Berechnen(*t);
    if (t->BestellData)
        t->BestellData->LoadFromFile(Ini, Section + QStringLiteral("_Stueckliste"));
    return t;
}
