/*
 * Implements the shared behaviour of objects in the drawing: loading, saving, positioning, mouse
 * handling and activation. Mouse events are tested against two rectangles that are recalculated on
 * demand while Valid is false; a press inside them activates the object and starts a drag. Marking
 * and redraw requests go through the installed host, which may be absent. Setting the absolute or
 * the relative position shifts the other by the same distance, then lets an object that supports
 * IPositionierung correct the result.
 */
#include "model/UZeichnungsObj.h"

#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "platform/KvTextWriter.h"
#include "base/LoadProgress.h"
#include "common/LoadSaveIni.h"
#include "base/Sprachauswahl.h"
#include "common/TYPEDEFQV.h"
#include "base/UTools.h"
#include "base/UZahlEingabe.h"
#include "model/UZeichnungsHost.h"

TZeichnungsobjekt::TZeichnungsobjekt(const QString& Name, TCanvas* Canvas, std::uint8_t Wachstumsrichtung,
                                     const t_Double_Point& Absolut, const t_Double_Point& Relativ)
    : Canvas(Canvas),
      Wachstumsrichtung(Wachstumsrichtung),
      Farbe(ColorPaint),
      Name(Name),
      Relativ(Relativ),
      Absolut(Absolut)
{
}

TZeichnungsobjekt::TZeichnungsobjekt(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                     const QString& Section, int ProgressFrom, int ProgressTo)
    : TZeichnungsobjekt(Ini.ReadString(Section, "Name", QString()), Canvas,
                        static_cast<std::uint8_t>(Ini.ReadInteger(Section, "Wachstumsrichtung", 0)),
                        Koord(Ini.ReadFloat(Section, "AbsolutX", 0.0), Ini.ReadFloat(Section, "AbsolutY", 0.0)),
                        Koord(Ini.ReadFloat(Section, "RelativX", 0.0), Ini.ReadFloat(Section, "RelativY", 0.0)))
{
    // The delegated constructor has already read the keys by now, with 0 or an empty name as the
    // default for a missing one. Farbe is not read and starts as ColorPaint.
    Q_UNUSED(Stream);
    // Every object of a complete file has its own section.
    Ini.RequireSection(Section);
    ShowLoadProgress(ProgressFrom, ProgressTo, QString(), 0.0);
}

TZeichnungsobjekt::~TZeichnungsobjekt()
{
    // The host is compared by pointer only, so it must still exist, or be uninstalled, when an
    // object is destroyed.
    if (IZeichnungsHost* host = ZeichnungsHost()) {
        if (host->GetMarkedObjekt() == this)
            host->SetMarkedObjekt(nullptr);
        // the window must not keep a reference to a freed object either
        if (host->GetWorkObjekt() == this)
            host->SetWorkObjekt(nullptr);
    }
}

void TZeichnungsobjekt::Recalc()
{
    // The base computes no rectangles; it only marks the stored ones as current, which stops the
    // getters from calling this again until Invalidate.
    Valid = true;
}

void TZeichnungsobjekt::Invalidate()
{
    Valid = false;
}

void TZeichnungsobjekt::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    Q_UNUSED(Stream);
    F.WriteLine(QString());
    // Section and key names must match those the loading constructor reads, because it falls back
    // to defaults for missing keys.
    F.WriteLine('[' + Section + ']');
    WriteKeyValue(F, "Name", Name);
    WriteKeyFloat(F, "AbsolutX", Absolut.X);
    WriteKeyFloat(F, "AbsolutY", Absolut.Y);
    WriteKeyFloat(F, "RelativX", Relativ.X);
    WriteKeyFloat(F, "RelativY", Relativ.Y);
    WriteKeyInt(F, "Wachstumsrichtung", Wachstumsrichtung);
}

bool TZeichnungsobjekt::NachweisOK()
{
    return true;
}

void TZeichnungsobjekt::EditAbstandAbs()
{
    EditAbstand(true);
}

void TZeichnungsobjekt::EditAbstandInc()
{
    EditAbstand(false);
}

void TZeichnungsobjekt::EditAbstand(bool absolut)
{
    IPositionierung* pos = Supports<IPositionierung>(this);
    if (!pos)
        throw EKolvanti("Das Interface IPositionierung wurde nicht gefunden");
    IZahlEingabe* eingabe = ZahlEingabe();
    if (!eingabe)
        return;
    TZahlEingabeAnfrage anfrage;
    // The dialog works in whole numbers and ties go to the even one: 2.5 is offered as 2, 3.5 as
    // 4. Confirming an offered value therefore stores the rounded distance.
    anfrage.Wert = RoundHalfEven(absolut ? pos->GetAbstandAbs() : pos->GetAbstandInc());
    anfrage.Beschreibung = GetText(absolut ? 957 : 956);
    // a distance the object would move to its limit is refused with the range
    if (const std::optional<TMassBereich> b = absolut ? pos->AbstandAbsBereich() : pos->AbstandIncBereich())
        anfrage.SetBereich(b->Minimum, b->Maximum);
    const std::optional<std::int32_t> wert = eingabe->Eingeben(anfrage);
    // No value leaves the distance untouched.
    if (!wert)
        return;
    if (absolut)
        pos->SetAbstandAbs(double(*wert));
    else
        pos->SetAbstandInc(double(*wert));
}

void TZeichnungsobjekt::Verschieben()
{
    const t_Double_Point alt = Absolut;
    // The correction in SetAbsolut can shorten the move: with Verschiebung.X at 30 and a limit
    // reached after 10, Absolut.X and MausPunkt.X both grow by 10.
    SetAbsolut(Koord(Absolut.X + Verschiebung.X, Absolut.Y + Verschiebung.Y));
    // the drag point follows the distance actually moved, so an object held
    // at its limit does not run away from the mouse
    MausPunkt.X += Absolut.X - alt.X;
    MausPunkt.Y += Absolut.Y - alt.Y;
}

void TZeichnungsobjekt::MouseEvent(t_MausEreignis& Ereignis)
{
    IZeichnungsHost* host = ZeichnungsHost();
    // Processed ahead of the hit test, and Handled stays as it came.
    if (Ereignis.Msg == ME_LINKS_AUF && MausGedrueckt) {
        // a drag ends wherever the button comes up
        MausGedrueckt = false;
        if (host)
            host->Neuzeichnen(0);
    }
    if (!HitTest(Ereignis.X, Ereignis.Y))
        return;
    switch (Ereignis.Msg) {
    case ME_LINKS_AB:
        Ereignis.Handled = true;
        // Deactivates the previously marked object and requests a redraw, before the drag state
        // below is set.
        SetAktiv(true);
        MausGedrueckt = true;
        MausPunkt = Koord(Ereignis.X, Ereignis.Y);
        break;
    case ME_KONTEXTMENUE:
        // The context menu sets only the work object; the marked object stays as it is.
        if (host)
            host->SetWorkObjekt(this);
        Ereignis.Handled = true;
        break;
    default:
        break;
    }
}

bool TZeichnungsobjekt::HitTest(double X, double Y)
{
    const t_Double_Point p = Koord(X, Y);
    return PunktInRect(GetHitRect1(), p) || PunktInRect(GetHitRect2(), p);
}

const t_Double_Rect& TZeichnungsobjekt::GetHitRect1()
{
    if (!Valid)
        Recalc();
    return HitRect1;
}

const t_Double_Rect& TZeichnungsobjekt::GetHitRect2()
{
    if (!Valid)
        Recalc();
    return HitRect2;
}

namespace {
// Sets Punkt to Neu and moves Partner by the same distance, so the absolute
// and the relative position keep their offset. False when Neu equals Punkt
// within the tolerance.
bool MitVerschieben(t_Double_Point& Punkt, t_Double_Point& Partner, const t_Double_Point& Neu)
{
    if (KoordGleich(Neu, Punkt))
        return false;
    // Partner must be shifted while Punkt still holds the old value. With Punkt.X 10, Partner.X 4
    // and Neu.X 15, Partner.X becomes 9 and the offset of 6 remains.
    Partner.X += Neu.X - Punkt.X;
    Partner.Y += Neu.Y - Punkt.Y;
    Punkt = Neu;
    return true;
}
} // namespace

void TZeichnungsobjekt::SetAbsolut(const t_Double_Point& P)
{
    // Correction runs only after a real change, so a correction that sets the position already
    // held does not recurse further.
    if (MitVerschieben(Absolut, Relativ, P))
        Korrigieren();
}

void TZeichnungsobjekt::SetRelativ(const t_Double_Point& P)
{
    if (MitVerschieben(Relativ, Absolut, P))
        Korrigieren();
}

void TZeichnungsobjekt::Korrigieren()
{
    if (IPositionierung* pos = Supports<IPositionierung>(this))
        pos->PositionKorrigieren();
}

void TZeichnungsobjekt::SetPosition(const t_Double_Point& Absolut, const t_Double_Point& Relativ)
{
    // Sets both positions independently, without keeping their offset and without a correction.
    this->Absolut = Absolut;
    this->Relativ = Relativ;
}

void TZeichnungsobjekt::SetAktiv(bool Value)
{
    // Deactivating ends here: it neither clears the host's mark nor redraws, which also keeps the
    // call on the marked object below from recursing further.
    Aktiv = Value;
    if (!Value)
        return;
    IZeichnungsHost* host = ZeichnungsHost();
    if (!host)
        return;
    TZeichnungsobjekt* marked = host->GetMarkedObjekt();
    if (marked && marked != this)
        marked->SetAktiv(false);
    host->SetMarkedObjekt(this);
    host->Neuzeichnen(0);
}

void TZeichnungsobjekt::IntAssignTo(TNonRefcountInterfacedObject* Dest) const
{
    // The cast also yields null for a null Dest, so that case raises the same error.
    auto* d = dynamic_cast<TZeichnungsobjekt*>(Dest);
    if (!d)
        throw EKolvanti("TZeichnungsobjekt.IntAssignTo muss mit einem Zeichenobjekt aufgerufen werden");
    d->Canvas = Canvas;
    d->Wachstumsrichtung = Wachstumsrichtung;
    d->Farbe = Farbe;
    d->Name = Name;
    d->MausGedrueckt = MausGedrueckt;
    d->MausPunkt = MausPunkt;
    d->Verschiebung = Verschiebung;
    d->Relativ = Relativ;
    d->Absolut = Absolut;
    d->Aktiv = Aktiv;
    // Valid travels with both rectangles, so the copy recalculates only if the source would have
    // to.
    d->Valid = Valid;
    d->HitRect1 = HitRect1;
    d->HitRect2 = HitRect2;
}
