#pragma once
// TFormZeichnung: the drawing window. It shows the active route of the open
// project, turns mouse input into model events, keeps the marked object and
// the object of the context menu, offers the object actions, the scale
// selection and the status bar, and answers the requests of the structure
// objects. The logic lives in TZeichnungsSteuerung; the form shows and
// forwards.

#include "frame/UZeichnungSteuerung.h"
#include "base/ui/StartForm.h"
#include "fixings/UStrukturAnfragen.h"

#include <QImage>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QHBoxLayout;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
class TImageCanvas;
class TProjekt;
class TTrasse;
class TTrassenAnsicht;
class TZeichnungsBild;
class TRohrButton;

class TFormZeichnung : public TStartForm, public IZeichnungsAnsicht, public IStrukturAnfragen {
    Q_OBJECT
public:
    explicit TFormZeichnung(QWidget* parent = nullptr);
    ~TFormZeichnung() override;

    // --- the open project, as closing the program needs it -------------------
    // A project exists.
    bool HatProjekt() const;
    // Number of routes of the open project (0 without a project).
    int ProjektTrassenAnzahl() const;
    // Frees the open project; afterwards there is none.
    void ProjektFreigeben();
    // The open project, or nullptr.
    TProjekt* GetProjekt() const { return Projekt.get(); }
    // Replaces the open project (nullptr frees it).
    void SetProjekt(std::unique_ptr<TProjekt> Neu);
    // A new route of the mounting type with its default structure; it
    // becomes the active route and is drawn at 40 %.
    TTrasse* NewTrasse(std::uint8_t MontageArt, const QString& Name, const QString& Abschnitt);
    // Redraw request (flags: 1 no recalculation, 2 recalculate during a drag,
    // 4 drop the selection, 8 hide the add-pipe buttons).
    void Neuzeichnen(int flags);

    // Captions, texts and the scale list in the current language.
    void Translate();
    // Applies the selected scale and redraws.
    void ComboBoxMassstabChange();

    TZeichnungsSteuerung& Steuerung() { return *m_steuerung; }
    // The canvas of the drawing, for the route and the project.
    TImageCanvas* ImageCanvas() const { return m_canvas.get(); }
    // The drawing in pixels, as painted last.
    const QImage& Bild() const { return m_bild; }
    // Resizes the drawing (the drawing size a route sends while it paints).
    void SetZeichnungsGroesse(int Breite, int Hoehe);

    // IZeichnungsAnsicht
    void BildLoeschen() override;
    void RohrButtonsAusblenden() override;
    bool LinkeMaustasteGedrueckt() const override;
    void StatusPanelsZeigen(const std::vector<TStatusPanel>& Panels) override;
    void AktionenZeigen(const TAktionsZustand& Zustand) override;
    int TextBreite(const QString& Text) const override;
    int BildBreite() const override;
    void Warnung(const QString& Text) override;
    void ZwischenauflagerBearbeiten(TZeichnungsobjekt* Objekt) override;

    // IStrukturAnfragen
    int RohrschelleBearbeiten(TRohrbefestigungDaten& Daten, TTraeger* Traeger) override;
    void RohrschelleBearbeitenPosten(TObjektRef<TRohrBefestigung> Schelle) override;
    void SchieneKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt) override;
    void GewindestabKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt) override;
    void FehlerMeldung(int TextNr) override;
    void Hinweis(int TextNr) override;
    void ZwischenauflagerBearbeitenPosten(TObjektRef<TZeichnungsobjekt> Objekt) override;

    // The dialog exchanges for the objects of the drawing: the rail dialog
    // for a rail (with the screw refit question), for a threaded rod, and the
    // intermediate-support dialog. Each runs once at a time; a request that
    // comes while another runs is dropped. True on OK.
    bool Config_Traeger(TZeichnungsobjekt* Objekt);
    bool Config_Gewindestab(TZeichnungsobjekt* Objekt);
    bool IntZwischenauflagerBearbeiten(TZeichnungsobjekt* Objekt);
    IZeichnungsButton* RohrButton(int Ebene, std::uint8_t Seite) override;
    void Fortschritt(const QString& Caption, double Anteil) override;

    QWidget* PanelZeichnung = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QComboBox* ComboBoxMassstab = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QWidget* PanelBox = nullptr;
    TZeichnungsBild* ImageZeichnung = nullptr;
    QWidget* StatusBarMarkedObjekt = nullptr;
    QMenu* PopupMenuWork = nullptr;

    QAction* ActionEditWorkObj = nullptr;
    QAction* ActionCopyWorkObj = nullptr;
    QAction* ActionDeleteWorkObj = nullptr;
    QAction* ActionAbstandAbsWorkObj = nullptr;
    QAction* ActionAbstandIncWorkObj = nullptr;
    QAction* ActionLaengeWorkObj = nullptr;
    QAction* ActionZwischenauflagerWorkObj = nullptr;

    // SpeedButtonOben1, SpeedButtonUnten1, ... SpeedButtonUnten3: Tag = level.
    std::array<QToolButton*, 6> RohrButtons{};

    // Texts kept for the structure objects.
    QString SchellenName;
    std::array<QString, 4> TrassenNamen;

private:
    friend class TZeichnungsBild;
    void BildMaus(int Msg, int X, int Y);
    void BildKontextMenue(const QPoint& Pos, const QPoint& GlobalPos);
    void AktionAusloesen(TObjektAktionArt Art, QAction* Aktion);
    void RohrButtonClick(QToolButton* Button, std::uint8_t Seite);

    std::unique_ptr<TZeichnungsSteuerung> m_steuerung;
    std::unique_ptr<TTrassenAnsicht> m_trassenAnsicht;
    std::unique_ptr<TProjekt> Projekt;
    QImage m_bild;
    std::unique_ptr<TImageCanvas> m_canvas;
    QHBoxLayout* m_statusLayout = nullptr;
    std::array<std::unique_ptr<TRohrButton>, 6> m_rohrButtonAdapter;
    QAction* m_menuBanner = nullptr;
    bool m_linksGedrueckt = false;
    // notes held back while the mouse button is down (text numbers)
    std::vector<int> m_hinweise;
    void HinweiseZeigen();
};

extern TFormZeichnung* FormZeichnung;
