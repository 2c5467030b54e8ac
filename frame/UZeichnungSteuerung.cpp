/*
 * Links the drawing view, the active route and the selected objects. Mouse events arrive in pixels
 * and go to the route in millimetres, and a context menu works with the object that was set as
 * work object while the event ran. Actions pick the work or the marked object, act on it and end
 * in a redraw, which paints the route first and refreshes the status bar afterwards. The panel
 * list has a fixed front part for the route and a variable tail for the marked object. A busy flag
 * admits one dialog exchange at a time.
 */
#include "frame/UZeichnungSteuerung.h"

#include "platform/KvError.h"
#include "common/TypeDefKoord.h"
#include "model/UInterfaces.h"
#include "base/UTools.h"
#include "model/UZeichnungsObj.h"
#include "platform/KvNumbers.h"
#include "fixings/UBefestigungObj.h"
#include "catalogue/UKatalogDaten.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"

#include <cmath>

// The object is asked for its abilities instead of its type: deletion by its own answer, the rest
// by the interfaces it supports. The two distances and the intermediate supports also depend on
// what that interface replies.
TAktionsZustand AktionsZustand(TZeichnungsobjekt* Objekt, int Tag)
{
    TAktionsZustand Z;
    Z.Tag = Tag;
    if (!Objekt)
        return Z;
    Z.Loeschen = Objekt->GetObjektAktion(TObjektAktion::oaLoeschen);
    Z.Bearbeiten = Supports<IBearbeiten>(Objekt) != nullptr;
    if (auto* Pos = Supports<IPositionierung>(Objekt)) {
        Z.AbstandAbs = Pos->AbstandAbsEditierbar();
        Z.AbstandInc = Pos->AbstandIncEditierbar();
    }
    Z.Laenge = Supports<EditLaenge>(Objekt) != nullptr;
    Z.Kopieren = Supports<IDuplikat>(Objekt) != nullptr;
    if (auto* ZA = Supports<IZwischenauflager>(Objekt))
        Z.Zwischenauflager = ZA->HatZwischenauflager();
    return Z;
}

int StatusPanelBreite(const QString& Caption, const std::function<int(const QString&)>& TextBreite,
                      int BildBreite)
{
    // Example: a caption with two images of 16 pixels and a text 40 pixels wide gives 40 + 32 + 8
    // = 80.
    const int Bilder = static_cast<int>(Caption.count(QStringLiteral("<IMG"), Qt::CaseInsensitive));
    return TextBreite(StripHtmlTags(Caption)) + BildBreite * Bilder + 8;
}

double MassstabVonIndex(int Index)
{
    static constexpr double Werte[MassstabAnzahl] = {0.1, 0.2, 0.4, 0.6, 1.0, 2.0};
    // Index 5 still gives 2.0, index 6 gives 0.0, so a caller must rule out 0 before dividing by
    // the scale.
    if (Index < 0 || Index >= MassstabAnzahl)
        return 0.0;
    return Werte[Index];
}

TZeichnungsSteuerung::TZeichnungsSteuerung(IZeichnungsAnsicht& A) : Ansicht(A)
{
    for (int Breite : StatusRoutePanelBreiten)
        Panels.push_back({QString(), QString(), Breite});
}

TZeichnungsSteuerung::~TZeichnungsSteuerung()
{
    // Deregisters only itself; a host that was registered in its place stays.
    if (ZeichnungsHost() == this)
        SetZeichnungsHost(nullptr);
}

std::function<int(const QString&)> TZeichnungsSteuerung::TextBreiteFunktion() const
{
    // Captures this, so the function must not outlive the controller.
    return [this](const QString& T) { return Ansicht.TextBreite(T); };
}

void TZeichnungsSteuerung::Neuzeichnen(int Flags)
{
    Ansicht.BildLoeschen();
    // Deselected before painting, so the route is drawn with the object already inactive.
    // SetMarkedObjekt refreshes the actions and the status bar itself, even if one of the returns
    // below is taken.
    if ((Flags & ZF_AUSWAHL_AUFHEBEN) && MarkedObjekt) {
        MarkedObjekt->SetAktiv(false);
        SetMarkedObjekt(nullptr);
    }
    if (Flags & ZF_BUTTONS_AUSBLENDEN)
        Ansicht.RohrButtonsAusblenden();
    IZeichnungsTrasse* Trasse = AktiveTrasse();
    if (!Trasse)
        return;
    Trasse->Paint(Flags);
    // during a drag the status bar keeps its content
    if (Ansicht.LinkeMaustasteGedrueckt() && !(Flags & ZF_BERECHNEN_BEIM_ZIEHEN))
        return;
    // Comes after Paint, which may recalculate depending on the flags, so the panels show the
    // values just drawn.
    StatusAktualisieren();
}

void TZeichnungsSteuerung::SetMarkedObjekt(TZeichnungsobjekt* Objekt)
{
    // Only the pointer changes here; switching the object's active state is up to the caller, as
    // Neuzeichnen does.
    MarkedObjekt = Objekt;
    Ansicht.AktionenZeigen(AktionsZustand(Objekt, AktionTagMarkedObjekt));
    StatusAktualisieren();
}

void TZeichnungsSteuerung::StatusAktualisieren()
{
    // The order matters: this call leaves at least the four route panels in the list, which the
    // next one then writes by index.
    MarkiertePanelsSetzen();
    TrassenPanelsSetzen();
    Ansicht.StatusPanelsZeigen(Panels);
}

void TZeichnungsSteuerung::MarkiertePanelsSetzen()
{
    // Cuts the old tail before the early returns. An object with three status pairs makes seven
    // panels; once it is deselected, the list is back to four.
    Panels.resize(StatusErstesObjektPanel);
    if (!MarkedObjekt)
        return;
    const std::unique_ptr<TStatusText> Status = MarkedObjekt->GetStatusText();
    if (!Status)
        return;
    const auto Breite = TextBreiteFunktion();
    for (int i = 0; i < Status->Count(); ++i) {
        const QString& Caption = Status->Captions.at(i);
        Panels.push_back({Caption, Status->Values.at(i), StatusPanelBreite(Caption, Breite, Ansicht.BildBreite())});
    }
}

void TZeichnungsSteuerung::TrassenPanelsSetzen()
{
    // a route with fewer groups than the one before leaves no old group
    // behind; the panels keep their widths
    for (std::size_t i = 0; i < std::size_t(StatusErstesObjektPanel) && i < Panels.size(); ++i) {
        Panels[i].Text.clear();
        Panels[i].Hint.clear();
    }
    IZeichnungsTrasse* Trasse = AktiveTrasse();
    if (!Trasse)
        return;
    const std::unique_ptr<TStatusText> Status = Trasse->GetStatusHtml();
    if (!Status)
        return;
    const auto Breite = TextBreiteFunktion();
    // the route owns the first panels; the marked object's follow them
    const int Anzahl = std::min(Status->Count(), StatusErstesObjektPanel);
    // A route with six pairs shows the first four; with two pairs, the last two panels stay empty
    // at their old width.
    for (int i = 0; i < Anzahl; ++i) {
        const QString& Caption = Status->Captions.at(i);
        Panels[static_cast<std::size_t>(i)] = {Caption, Status->Values.at(i),
                                               StatusPanelBreite(Caption, Breite, Ansicht.BildBreite())};
    }
}

bool TZeichnungsSteuerung::Maus(int Msg, int PixelX, int PixelY)
{
    IZeichnungsTrasse* Trasse = AktiveTrasse();
    if (!Trasse)
        return false;
    t_MausEreignis E;
    E.Msg = Msg;
    E.X = PixelToMm(PixelX);
    E.Y = PixelToMm(PixelY);
    Trasse->MouseEvent(E);
    return E.Handled;
}

bool TZeichnungsSteuerung::KontextMenue(int PixelX, int PixelY, TAktionsZustand& Zustand)
{
    // Without this, the object of an earlier menu could pass for a hit when the event is handled
    // but sets no work object. Zustand stays untouched when the answer is false.
    SetWorkObjekt(nullptr);
    if (!Maus(ME_KONTEXTMENUE, PixelX, PixelY) || !WorkObj)
        return false;
    Zustand = AktionsZustand(WorkObj, AktionTagWorkObjekt);
    Ansicht.AktionenZeigen(Zustand);
    return true;
}

void TZeichnungsSteuerung::AktionAusfuehren(TObjektAktionArt Art, int Tag)
{
    // Any tag other than AktionTagWorkObjekt selects the marked object.
    TZeichnungsobjekt* Objekt = Tag == AktionTagWorkObjekt ? WorkObj : MarkedObjekt;
    if (!Objekt) {
        switch (Art) {
        case TObjektAktionArt::Loeschen:
            Ansicht.Warnung(Meldungen.KeinObjektLoeschen);
            break;
        case TObjektAktionArt::Kopieren:
            Ansicht.Warnung(Meldungen.KeinObjektKopieren);
            break;
        case TObjektAktionArt::Zwischenauflager:
            Ansicht.Warnung(QStringLiteral("Es war kein Objekt zum Bearbeiten der Zwischenauflager ausgewählt."));
            break;
        default:
            Ansicht.Warnung(Meldungen.KeinObjekt);
            break;
        }
        return;
    }
    // With this flag the redraw refreshes the status bar even while the left mouse button is down.
    // The cases that set 0 leave the status bar alone during a drag.
    int Flags = ZF_BERECHNEN_BEIM_ZIEHEN;
    switch (Art) {
    case TObjektAktionArt::Bearbeiten:
        if (auto* B = Supports<IBearbeiten>(Objekt))
            B->Bearbeiten();
        Flags = 0;
        break;
    case TObjektAktionArt::Kopieren: {
        auto* D = Supports<IDuplikat>(Objekt);
        if (!D)
            throw EKolvanti("Das Interface IDuplikat wurde nicht gefunden");
        D->Duplizieren();
        break;
    }
    case TObjektAktionArt::Loeschen:
        // the object's destructor clears the marked and the work object
        if (!Objekt->GetObjektAktion(TObjektAktion::oaLoeschen))
            return;
        // Objekt dangles from here on, so nothing after the switch may use it.
        delete Objekt;
        break;
    case TObjektAktionArt::AbstandAbs:
        Objekt->EditAbstandAbs();
        Flags = 0;
        break;
    case TObjektAktionArt::AbstandInc:
        Objekt->EditAbstandInc();
        Flags = 0;
        break;
    case TObjektAktionArt::Laenge: {
        auto* L = Supports<EditLaenge>(Objekt);
        if (!L)
            throw EKolvanti("Das Interface EditLaenge wurde nicht gefunden");
        L->LaengeBearbeiten();
        break;
    }
    case TObjektAktionArt::Zwischenauflager: {
        auto* Z = Supports<IZwischenauflager>(Objekt);
        if (!Z)
            throw EKolvanti("Das Interface IZwischenauflager wurde nicht gefunden");
        // The interface was needed only as a check; the view receives the object itself.
        Ansicht.ZwischenauflagerBearbeiten(Objekt);
        break;
    }
    }
    Neuzeichnen(Flags);
}

void RohrHinzufuegen(TBasicBefestigung& Wurzel, int Ebene, std::uint8_t Seite, const QString& SchellenName)
{
    if (Ebene < 0 || Ebene >= Wurzel.TraegerCount())
        return;
    TTraeger* Traeger = Wurzel.GetTraeger(Ebene);
    const TRohrBefestigung* Letzte = Traeger->LetzteSchelle(Seite);
    // Example: a last clamp at 250.4 is rounded to 250 and the new one goes to 350; on an empty
    // side with the edge position at 50 it goes to 150.
    const double Start = Letzte ? Letzte->GetRelativ().X : Wurzel.GetRandPosition();
    const int Position = static_cast<int>(std::lround(Start)) + 100;
    // The count is taken before adding, so it does not include the new clamp.
    const QString Name = SchellenName + QLatin1Char(' ') + QString::number(Traeger->SchellenCount());
    Traeger->AddRohrBefestigung(Name, Position, Seite);
}

namespace {
// Both spans set and equal within the point tolerance.
bool GleicheStuetzweiten(double Min, double Max)
{
    return Min > 0.0 && Max > 0.0 && std::fabs(Max - Min) <= KoordToleranz;
}
}  // namespace

int TZeichnungsSteuerung::RohrschelleAustausch(TRohrbefestigungDaten& Daten, TTraeger* Traeger,
                                               bool NachOkNeuzeichnen, IRohrDialogAnzeige& Dialog,
                                               const std::function<bool(const QString&)>& Frage,
                                               const QString& FrageText)
{
    // Held until the function returns, so the flag also covers the question and the redraw. A
    // refused request returns 0, just like Cancel.
    TSperre Sperre(*this);
    if (!Sperre.Erhalten())
        return 0;
    TBasicBefestigung* Befestigung = Traeger ? Traeger->GetBefestigungObjekt() : nullptr;
    double Min = -1.0;
    double Max = -1.0;
    if (Befestigung)
        Befestigung->GetStuetzweiten(Min, Max, nullptr);
    // Must be kept before the dialog, because the second query overwrites Min and Max.
    const bool VorherGleich = GleicheStuetzweiten(Min, Max);

    // The dialog works on a copy, so Daten keeps its values on Cancel even if the dialog has
    // written to its record.
    TRohrbefestigungDaten Auswahl = Daten;
    if (!Dialog.Zeigen(Auswahl, Traeger, Daten.Wachstumsrichtung))
        return 0;
    Daten = Auswahl;
    if (Befestigung) {
        Befestigung->GetStuetzweiten(Min, Max, &Daten);
        // Asks only if the choice breaks a uniform span: 2.0 for both before, then 1.5 and 2.0
        // with the chosen record. Spans that already differed, or are not set, raise no question.
        if (VorherGleich && Min > 0.0 && Max > 0.0 && std::fabs(Max - Min) > KoordToleranz) {
            const double Neu = Daten.Stuetzweite;
            QString Text = FrageText;
            // Works on a copy of the text and fills in the span with two decimals.
            Text.replace(QStringLiteral("%s"), FloatToStrFixed(Neu, 2, SystemDecimalSeparator(), 7));
            if (Frage(Text))
                Befestigung->SetStuetzweite(Neu);
        }
    }
    if (NachOkNeuzeichnen)
        Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    return 1;
}
