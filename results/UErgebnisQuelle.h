#pragma once
// What the result pages need of a calculated route: its governing result
// and the catalogue records and settings that belong to its members. The
// route model implements this seam; tests feed a hand-made frame calculated
// with the real library.
//
// Every reference returned points into data the route owns and stays valid
// until the route is recalculated or changed.

#include "common/TypeDefXH.h"
#include "catalogue/UKatalogDaten.h"
#include "common/UNachweis.h"

#include <QDate>
#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

class TAnker;

// One end connection of a member with its permitted and actual loads (N)
// and the verdict of its checks as the status bar decides them.
struct TAnschlussNachweis {
    const TWinkelDaten* Winkel = nullptr;   // an angle connection
    const TSchraubeDaten* Klaue = nullptr;  // a claw connection
    double ZulLaengs = 0.0;
    double ZulQuer = 0.0;
    double LastLaengs = 0.0;
    double LastQuer = 0.0;
    TAnschlussUrteil Urteil;
};

// The anchor check a fixing page shows: the anchor, the anchor point whose
// figures and verdict it shows (-1: the governing point's figures and the
// verdict over all points), or the message why the check cannot be made
// (then the check is shown as failed).
struct TAnkerAnsicht {
    TAnker* Anker = nullptr;
    int Ankerstelle = -1;
    QString Fehler;
    bool Zeigen() const { return Anker != nullptr || !Fehler.isEmpty(); }
};

// An address as the cover page shows it.
struct TDeckblattAdresse {
    QString Name1, Name2, Strasse, Plz, Ort, Telefon, Fax, Email, Ansprechpartner, Mobil;
    QStringList Zusatz;
};

// One pipe clamp of a beam on the cover page.
struct TDeckblattRohr {
    QString Typ;              // the pipe's catalogue name
    double Aussendurchmesser = 0.0;  // mm
    bool Isoliert = false;
    double Last = 0.0;        // N
    double Stuetzweite = 0.0; // m
    double Abstand = 0.0;     // position along the beam, mm
};

// The route's header data and the clamps of its root fixing's beams.
struct TDeckblattDaten {
    TDeckblattAdresse Kunde, Bearbeiter, Bauherr;
    QString Nr, Bezeichnung, Abschnitt, TrasseBezeichnung;
    QStringList Zusatz;
    QDate LastEdit;
    // One entry per beam in beam order, its clamps in the beam's order.
    std::vector<std::vector<TDeckblattRohr>> Traeger;
};

class IErgebnisQuelle {
public:
    virtual ~IErgebnisQuelle() = default;

    // The route's governing result over all load cases.
    virtual const t_Gesamtbefestigung& Ergebnis() const = 0;
    // The route's index in its project (names the page files).
    virtual int TrassenIndex() const = 0;

    // Beam i of the root fixing: its rail record, or none when the beam has
    // no rail interface.
    virtual const TSchieneDaten* TraegerSchiene(int i) const = 0;
    // Its end connections (0 to 2) with their check values. A connection
    // that is neither an angle nor a claw raises "Interface wird nicht
    // unterstützt!".
    virtual std::vector<TAnschlussNachweis> TraegerAnschluesse(int i) const = 0;
    // The member checks of beam i as the status bar decides them.
    virtual TTraegerUrteil TraegerUrteil(int i) const = 0;
    // Whether the beam reports an intermediate-support object.
    virtual bool TraegerHatZwischenauflager(int i) const = 0;

    // The posts of the root fixing: a rail or a threaded rod (both none: the
    // fixing has neither interface).
    virtual const TSchieneDaten* StielSchiene() const = 0;
    virtual const TGewindestabDaten* StielGewindestab() const = 0;
    // The connection of post i of the governing result with that post's
    // loads (an angle connection: one entry; else none).
    virtual std::vector<TAnschlussNachweis> StielAnschluesse(int i) const = 0;
    // The stress checks of post i as the status bar decides them.
    virtual TStielUrteil StielUrteil(int i) const = 0;
    // The buckling check of the posts as the status bar decides it (one
    // verdict for both posts).
    virtual TKnickUrteil StielKnickUrteil() const = 0;
    // The member checks of the wall rail the beams hang on, as the status
    // bar decides them; none when the route has no wall rail.
    virtual std::optional<TWandschieneUrteil> Wandschiene() const = 0;

    // The root fixing's support distance (mm; may be negative).
    virtual double AuflagerAbstand() const = 0;

    // The distinct intermediate-support positions, mm, ascending.
    virtual std::vector<int> ZwischenauflagerListe() const = 0;
    // Whether the first beam has the intermediate-support interface.
    virtual bool HatZwischenauflagerInterface() const = 0;
    // Whether the intermediate supports hang on threaded rods (they then
    // have result pages of their own).
    virtual bool ZwischenauflagerAnGewindestab() const = 0;
    // The rod record of an intermediate support: the root fixing's when it
    // has one, else the intermediate-support object's.
    virtual const TGewindestabDaten* ZwischenauflagerGewindestab() const = 0;

    // The project's permitted deflections as ratios (1/200 = 0.005): of a
    // rail on two supports and of a bracket.
    virtual double DurchbiegSchiene() const = 0;
    virtual double DurchbiegKonsole() const = 0;

    // The drawing of the route for the cover page; a null image when there is none.
    virtual QImage TrassenBild() const { return QImage(); }

    // The anchor of the root fixing (the anchor pool's item for the fixing's
    // anchor number, or the pool's automatic choice); none when the pool
    // offers none. Its loads are those the pool holds for the route.
    virtual TAnker* Anker() const { return nullptr; }
    // Why the anchor check of the root fixing cannot be made (the
    // configuration's or the check's message); empty when it can.
    virtual QString AnkerFehler() const { return {}; }
    // The anchor of the intermediate support of row Zeile of the first
    // beam's supports: a rail frame's rod hangs on a ceiling anchor of its
    // own, shown at the rod's own anchor point; other supports show the root
    // fixing's anchor.
    virtual TAnkerAnsicht ZwischenauflagerAnker(int Zeile) const
    {
        (void)Zeile;
        return {Anker(), -1, AnkerFehler()};
    }
    // The data of the route's cover page.
    virtual TDeckblattDaten Deckblatt() const { return {}; }
};
