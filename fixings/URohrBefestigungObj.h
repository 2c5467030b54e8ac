#pragma once
// A pipe clamp: one pipe hung on a side of a beam with its clamp, screw,
// threaded pin and insulation, held as one TRohrbefestigungDaten record.
// Side 2 lies above the beam, side 3 below it (its growth direction).

#include "model/UZeichnungsObj.h"
#include "model/UInterfaces.h"
#include "common/TypeDefKoord.h"
#include "fixings/UObjektRef.h"

#include <QString>

class TTraeger;
class TBasicBefestigung;
class TLoadSaveIni;
class KvTextWriter;

class TRohrBefestigung : public TZeichnungsobjekt,
                         public IBearbeiten,
                         public IDuplikat,
                         public IPositionierung {
public:
    TRohrBefestigung(const QString& Name, TCanvas* Canvas, double Position, std::uint8_t Wachstumsrichtung,
                     TTraeger* Traeger);
    static TRohrBefestigung* CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                            const QString& Section, TTraeger* Traeger,
                                            int ProgressFrom, int ProgressTo);
    ~TRohrBefestigung() override;

    // Copies the rectangles, neighbours, beam, MaxAbstand and record into
    // another clamp, then the drawing-object fields.
    void AssignTo(TRohrBefestigung& Dest) const;

    void SetLinkerNachbar(TRohrBefestigung* Value) { LinkerNachbar = Value; }
    void SetRechterNachbar(TRohrBefestigung* Value) { RechterNachbar = Value; }
    TRohrBefestigung* GetLinkerNachbar() const { return LinkerNachbar; }
    TRohrBefestigung* GetRechterNachbar() const { return RechterNachbar; }
    void SetTraeger(TTraeger* Value) { Traeger = Value; }
    TTraeger* GetTraeger() const { return Traeger; }
    void SetMaxAbstand(double Value) { MaxAbstand = Value; }
    double GetMaxAbstand() const { return MaxAbstand; }
    void PositionAktualisieren();

    TRohrbefestigungDaten& GetDaten() { return Daten; }
    const TRohrbefestigungDaten& GetDaten() const { return Daten; }
    void SetDaten(const TRohrbefestigungDaten& Value) { Daten = Value; }

    // --- derived values, mm
    double GetAussendurchmesser() const;
    double GetSchellenStaerke() const;
    int GetGewindeM() const;
    int GetSchraubenlaenge() const;
    double GetAbstand() const;

    t_Double_Rect GetRectSchraube();
    t_Double_Rect GetRectKopf();
    t_Double_Rect GetRectRohr();
    t_Double_Rect GetRectDaemmung();
    t_Double_Rect GetRectSchelle();

    void Paint();
    void PaintAbstand(bool Ziehen);

    // --- single checks, true when passed
    bool SchraubePasst();
    bool SchiebeelementOK();
    bool KollisionFrei();
    bool DaemmungOK();
    bool MontageOK();
    bool LastOK();
    bool StuetzweiteOK();

    // Span and the load that follows from it.
    void SetStuetzweite(double Value);

    // --- interfaces
    void Bearbeiten() override;
    void Duplizieren() override;
    void PositionKorrigieren() override;
    bool AbstandAbsEditierbar() override { return true; }
    double GetAbstandAbs() override;
    void SetAbstandAbs(double Value) override;
    bool AbstandIncEditierbar() override { return LinkerNachbar != nullptr; }
    double GetAbstandInc() override;
    void SetAbstandInc(double Value) override;
    std::optional<TMassBereich> AbstandAbsBereich() override;
    std::optional<TMassBereich> AbstandIncBereich() override;
    // Where along its beam the clamp may stand (Relativ.X): its margin from
    // both ends; none on a beam shorter than twice the margin.
    std::optional<TMassBereich> PositionsBereich();

    // --- drawing-object operations
    void Recalc() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;
    bool NachweisOK() override;
    bool GetObjektAktion(TObjektAktion Aktion) override;
    void Verschieben() override;
    void MouseEvent(t_MausEreignis& Ereignis) override;
    std::unique_ptr<TStatusText> GetStatusText() override;

    TObjektRef<TRohrBefestigung> Ref() { return TObjektRef<TRohrBefestigung>(this, Leben); }

private:
    TRohrBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, const QString& Section, int ProgressFrom,
                     int ProgressTo);
    void GeometrieBerechnen();
    void GeometrieSichern();
    TBasicBefestigung* Befestigung() const;
    double RandPosition() const;

    t_Double_Rect RectSchraube;
    t_Double_Rect RectKopf;
    t_Double_Rect RectRohr;
    t_Double_Rect RectDaemmung;
    t_Double_Rect RectSchelle;
    TRohrBefestigung* LinkerNachbar = nullptr;
    TRohrBefestigung* RechterNachbar = nullptr;
    TTraeger* Traeger = nullptr;
    double MaxAbstand = 0.0;
    TRohrbefestigungDaten Daten{};
    TLebenszeichen Leben;
};
