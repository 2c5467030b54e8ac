/*
 * Keeps the routes of an open project, tracks which one is active, and saves, loads and copies
 * them. Saving first builds the whole content in memory; a hash of that same content later tells
 * whether the project has changed. Loading checks the header values before any route is built,
 * reads the routes in index order from the text and its companion file, and then gathers warnings.
 * The windows are reached through optional callbacks, most of which are skipped or replaced by a
 * default when not set.
 */
#include "frame/UProjektObj.h"

#include "platform/KvError.h"
#include "platform/KvExceptions.h"
#include "platform/KvRound.h"
#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"
#include "common/MessageVarnik.h"
#include "model/UBegleitdatei.h"
#include "model/UProjektdateiPaar.h"
#include "base/UTools.h"
#include "model/UZeichnungsHost.h"
#include "frame/UAnkerKonfiguration.h"
#include "frame/UTrasseDienste.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>

#include <future>

// One set of callbacks for the whole process, created at the first call. Entries may be empty, so
// they are tested before use.
TProjektDienste& ProjektDienste()
{
    static TProjektDienste dienste;
    return dienste;
}

namespace {

const QString kProjekt = QStringLiteral("Projekt");
const QString kVersion = QStringLiteral("3.0");

void Trace(const QString& Text)
{
    if (const auto& p = ProjektDienste().Protokoll)
        p(Text);
    else
        Protokoll(Text);
}

void Fortschritt(int From, int To, const QString& Caption, double Fraction)
{
    if (const auto& f = TrasseDienste().Fortschritt)
        f(From, To, Caption, Fraction);
}

// Closes the progress window when it leaves its scope, also on an error.
struct FortschrittEnde {
    // This may run while another exception is unwinding the stack, and a second one leaving a
    // destructor would end the program, so errors of the progress display are swallowed.
    ~FortschrittEnde()
    {
        try {
            Fortschritt(0, 100, QString(), 1.0);
        } catch (...) {
        }
    }
};

// A permitted deflection ratio from a file: from 1/1000 to 1/1, as the
// dialog of the permitted deflections can set it; anything else (0, a
// negative value, 1e308, not a number) is damage.
double DurchbiegungPruefen(const QString& Schluessel, double Wert)
{
    // Written as a negated range because comparisons with NaN are false: testing for below 0.001
    // or above 1.0 would let NaN pass.
    if (!(Wert >= 0.001 && Wert <= 1.0))
        throw EKolvanti(QStringLiteral("Ungültige zulässige Durchbiegung: %1=%2")
                            .arg(Schluessel, TLoadSaveIni::FloatToStrKomma(Wert))
                            .toStdString());
    return Wert;
}

QString MainCaption()
{
    const auto& m = ProjektDienste().MainCaption;
    return m ? m() : QStringLiteral("Kolvanti");
}

void SetCaption(const QString& Caption)
{
    if (const auto& c = ProjektDienste().Caption)
        c(Caption);
}

} // namespace

TProjekt::TProjekt(TCanvas* Image_) : Image(Image_)
{
    SetCaption(MainCaption());
    if (const auto& seite = ProjektDienste().ProjektSeite)
        seite(&ProjektData);
}

TProjekt::~TProjekt()
{
    // The route page may already be gone at the end of the program, and then
    // dropping the active route raises; a destructor must not pass that on.
    try {
        // The active route is dropped first, while its object still exists, because SetTrasseAktiv
        // works on the old route's order and assembly data.
        SetTrasseAktiv(nullptr);
    } catch (...) {
        TrasseAktiv = nullptr;
    }
    // Routes are destroyed from last to first while the project's members still exist; each was
    // created with a pointer to this project.
    while (!Trassen.empty())
        Trassen.pop_back();
}

TTrasse* TProjekt::GetTrasse(int Index) const
{
    if (Index < 0 || Index >= TrassenCount())
        throw EKolvanti(QStringLiteral("Trassenindex %1 außerhalb von 0 bis %2")
                            .arg(Index)
                            .arg(TrassenCount() - 1)
                            .toStdString());
    return Trassen[static_cast<std::size_t>(Index)].get();
}

// Compares addresses without looking into the route, so a route of another project simply gives
// -1. DeleteTrasse and CopyTrasse use this as their test of ownership.
int TProjekt::IndexOfTrasse(const TTrasse* Trasse) const
{
    for (int i = 0; i < TrassenCount(); ++i) {
        if (Trassen[static_cast<std::size_t>(i)].get() == Trasse)
            return i;
    }
    return -1;
}

TTrasse* TProjekt::AddTrasse(const QString& Name, const QString& Abschnitt)
{
    auto t = std::make_unique<TTrasse>(Image, this);
    // The route starts with a copy of the project's header data, and its own name and section then
    // overwrite the copied ones. Later changes to the project's data do not reach it through this
    // copy.
    t->ProjektData.Assign(ProjektData);
    t->ProjektData.SetTrasseBezeichnung(Name);
    t->ProjektData.SetAbschnitt(Abschnitt);
    Trassen.push_back(std::move(t));
    // The project keeps ownership. The pointer stays valid when the list grows, since the list
    // moves the owning pointers and not the routes. The new route is not made active here.
    return Trassen.back().get();
}

void TProjekt::DeleteTrasse(TTrasse* Trasse)
{
    const int i = IndexOfTrasse(Trasse);
    if (i < 0)
        return;
    // Must come before the removal: the switch still reads the old route and replaces the pointer
    // to its data that the route page was given.
    if (Trasse == TrasseAktiv)
        SetTrasseAktiv(nullptr);
    // The route is taken out of the list before it is destroyed, so the list holds no empty entry
    // while its destructor runs.
    std::unique_ptr<TTrasse> weg = std::move(Trassen[static_cast<std::size_t>(i)]);
    Trassen.erase(Trassen.begin() + i);
    weg.reset();
    // Without an active route the first remaining one takes over. Deleting an inactive route
    // leaves the active one as it is.
    if (!TrasseAktiv && !Trassen.empty())
        SetTrasseAktiv(Trassen.front().get());
}

void TProjekt::SetTrasseAktiv(TTrasse* Trasse)
{
    Trace(QStringLiteral("SetTrasseAktiv Start"));
    if (Trasse != TrasseAktiv) {
        const TProjektDienste& d = ProjektDienste();
        // The old route's tables are released before the switch, while TrasseAktiv still points to
        // it.
        if (TrasseAktiv) {
            if (TrasseAktiv->GetBestellData())
                TrasseAktiv->GetBestellData()->SetInTabelle(false);
            if (TrasseAktiv->GetMontageData())
                TrasseAktiv->GetMontageData()->SetInTabelle(false);
        }
        // Set before the callbacks, so that whatever they trigger already finds the new route.
        TrasseAktiv = Trasse;
        if (d.TrassenSeite)
            d.TrassenSeite(Trasse ? &Trasse->ProjektData : nullptr);
        if (Trasse && Trasse->GetBefestigung() && d.AnkerAuswahl)
            d.AnkerAuswahl(*Trasse);
        if (IZeichnungsHost* host = ZeichnungsHost())
            host->Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN | ZF_AUSWAHL_AUFHEBEN | ZF_BUTTONS_AUSBLENDEN);
        if (!Trasse && d.ErgebnisLeeren)
            d.ErgebnisLeeren();
        // Raised after the switch, so TrasseAktiv already holds the new value when the caller sees
        // the error. The destructor catches it.
        if (!d.TrassenSeite)
            throw EKolvanti("Trasse nicht mehr da");
        if (d.TrassenSeiteAktualisieren)
            d.TrassenSeiteAktualisieren();
    }
    Trace(QStringLiteral("SetTrasseAktiv Ende"));
}

void TProjekt::SetFileName(const QString& Name)
{
    FileName = Name;
    // Only the last suffix is dropped from the caption: "Halle.2.kvt" shows as "Halle.2".
    SetCaption(MainCaption() + QStringLiteral(" - ") + QFileInfo(Name).completeBaseName());
}

// Builds the complete content without touching the disk. SaveToFile writes it, while StandMerken
// and Unveraendert hash it, so whatever is written here also counts as a change of the project.
TProjekt::TInhalt TProjekt::Inhalt(const QString& Name) const
{
    KvTextWriter kopf(Name);
    kopf.WriteLine(QLatin1Char('[') + kProjekt + QLatin1Char(']'));
    WriteKeyValue(kopf, QStringLiteral("Version"), kVersion);
    // The highest index is stored, not the count: three routes give 2, an empty project gives -1.
    WriteKeyInt(kopf, QStringLiteral("HighTrassen"), TrassenCount() - 1);
    WriteKeyFloat(kopf, QStringLiteral("DurchbiegSchiene"), DurchbiegSchiene);
    WriteKeyFloat(kopf, QStringLiteral("DurchbiegKonsole"), DurchbiegKonsole);

    KvTextWriter F(Name);
    // Room for the size of the last save plus an eighth, e.g. 900000 bytes after 800000. This
    // saves copying while the text grows and has no effect on the content.
    F.Reserve(GespeichertText + GespeichertText / 8);
    QBuffer begleit;
    begleit.buffer().reserve(GespeichertBegleit + GespeichertBegleit / 8);
    begleit.open(QIODevice::WriteOnly);
    Begleitdatei::SchreibeKopf(begleit);
    // Text and companion records are written in index order. LoadFromFile reads the companion
    // front to back in the same order, so the two loops must stay in step.
    for (int i = 0; i < TrassenCount(); ++i)
        Trassen[static_cast<std::size_t>(i)]->SaveToFile(F, &begleit, QString::number(i));

    // The project data follow as sections of their own, each after an empty
    // line: the routes' text is not parsed again.
    ProjektData.SaveToText(F, QStringLiteral("ProjektData"));
    for (int i = 0; i < TrassenCount(); ++i)
        Trassen[static_cast<std::size_t>(i)]->ProjektData.SaveToText(F, QString::number(i)
                                                                          + QStringLiteral("_ProjektData"));
    return {kopf.Bytes(), F.Bytes(), begleit.data()};
}

QByteArray TProjekt::Stand(const TInhalt& Inhalt)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray* teil : {&Inhalt.Kopf, &Inhalt.Rest, &Inhalt.Begleit}) {
        // The length goes in ahead of each part, so bytes moving from one part to the next change
        // the hash: "ab" and "c" would otherwise give the same as "a" and "bc".
        const qint64 laenge = teil->size();
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&laenge), sizeof laenge));
        hash.addData(*teil);
    }
    return hash.result();
}

void TProjekt::SaveToFile(const QString& Name)
{
    const TInhalt inhalt = Inhalt(Name);
    // Only when both are complete are the old files replaced.
    ProjektdateiPaar::Schreiben(Name, inhalt.Kopf, inhalt.Rest, inhalt.Begleit);
    // Reached only when writing raised no error, so a failed save leaves the remembered state and
    // sizes as they were.
    GespeichertText = inhalt.Rest.size();
    GespeichertBegleit = inhalt.Begleit.size();
    GemerkterStand = Stand(inhalt);
}

void TProjekt::StandMerken()
{
    GemerkterStand = Stand(Inhalt(FileName));
}

bool TProjekt::Unveraendert() const
{
    // Without a remembered state the project counts as changed. Each call with one serialises the
    // whole project again, which costs as much as preparing a save.
    return !GemerkterStand.isEmpty() && Stand(Inhalt(FileName)) == GemerkterStand;
}

std::unique_ptr<TProjekt> TProjekt::LoadFromFile(TCanvas* Image, const TLoadSaveIni& Ini,
                                                 const ProjektdateiPaar::TBegleitVorab* Begleit)
{
    // A missing version reads as an empty string and is refused like a different one.
    if (Ini.ReadString(kProjekt, QStringLiteral("Version"), QString()) != kVersion)
        throw EKolvanti(TrasseText(551).toStdString());

    auto p = std::make_unique<TProjekt>(Image);
    p->ProjektData.LoadFromIni(Ini, QStringLiteral("ProjektData"));
    // The constructor has already handed over this address with cleared data; the second call
    // comes once the data are loaded.
    if (const auto& seite = ProjektDienste().ProjektSeite)
        seite(&p->ProjektData);

    const int high = Ini.ReadRequiredInteger(kProjekt, QStringLiteral("HighTrassen"));
    // Every route has at least its own section, so a count beyond the
    // file's sections can only come from a damaged file.
    const auto sections = Ini.ReadSections().size();
    // The sum is formed in the wider type, so HighTrassen=2147483647 cannot overflow; after this
    // check high + 1 also fits an int below. -1 is allowed and means no routes.
    if (high < -1 || static_cast<qsizetype>(high) + 1 > sections)
        throw EKolvanti(QStringLiteral("Ungültige Anzahl der Trassen: HighTrassen=%1").arg(high).toStdString());
    // With HighTrassen=2 the routes are 0 to 2, so a section "3" shows that the count is too
    // small. Loading on would leave that route out, and the next save would lose it.
    Ini.RefuseSection(QString::number(high + 1));
    // The project data are written last: without them the file was cut.
    Ini.RequireSection(QStringLiteral("ProjektData"));
    // A missing key gives 0.005, that is 1/200, and for the console below 0.01, that is 1/100.
    p->DurchbiegSchiene = DurchbiegungPruefen(QStringLiteral("DurchbiegSchiene"),
                                              Ini.ReadFloat(kProjekt, QStringLiteral("DurchbiegSchiene"), 0.005));
    p->DurchbiegKonsole = DurchbiegungPruefen(QStringLiteral("DurchbiegKonsole"),
                                              Ini.ReadFloat(kProjekt, QStringLiteral("DurchbiegKonsole"), 0.01));

    const std::optional<QByteArray> bytes = ProjektdateiPaar::BegleitdateiLesen(Ini, Begleit);
    Fortschritt(0, 100,
                QLatin1Char('"') + QFileInfo(Ini.FileName()).fileName() + QStringLiteral("\" ") + TrasseText(459),
                0.0);
    std::optional<QByteArray> version;
    {
        // the progress window closes before any warning below: it stays on
        // top and would cover the message
        FortschrittEnde ende;
        std::unique_ptr<TBegleitLeser> begleit;
        if (bytes) {
            begleit = std::make_unique<TBegleitLeser>(*bytes);
            // Reading the head also moves the reader on to the records of the first route.
            version = Begleitdatei::LeseKopf(*begleit);
            // With any other version the routes are built without the companion, as if there were
            // none. The version itself is kept for the warning further down.
            if (!version || *version != QByteArray(Begleitdatei::Version))
                begleit.reset();
        }
        const int n = high + 1;
        p->Trassen.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Each range starts where the one before ended, because both ends use the same
            // formula: three routes get 0 to 33, 33 to 67 and 67 to 100. With no routes the loop
            // does not run, so nothing is divided by zero.
            const int von = RoundHalfEven(i * 100.0 / n);
            const int bis = RoundHalfEven((i + 1) * 100.0 / n);
            p->Trassen.push_back(
                TTrasse::CreateFromFile(Image, Ini, begleit.get(), QString::number(i), von, bis, p.get()));
        }
    }
    // Routes whose calculation failed loaded without a result: name them
    // with their messages.
    QString unberechnet;
    for (const auto& t : p->Trassen)
        if (!t->GetBerechnungsfehler().isEmpty())
            unberechnet += QStringLiteral("\n\n") + t->GetCaption() + QStringLiteral(":\n") + t->GetBerechnungsfehler();
    const auto warnen = [](const QString& text) {
        if (const auto& w = ProjektDienste().Warnung)
            w(text);
        else
            TranslatedMessageDlg(text, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
    };
    if (!unberechnet.isEmpty()) {
        constexpr int TextUnberechnet = 1100;
        warnen(TrasseText(TextUnberechnet) + unberechnet);
    }
    if (!bytes && !p->Trassen.empty()) {
        // The routes were rebuilt from the text alone: say which data took
        // their defaults before a save makes that permanent.
        QString text = TrasseText(1704).replace(QLatin1String("%s"),
                                                QFileInfo(Begleitdatei::PfadZu(Ini.FileName())).fileName());
        for (int nr = 1705; nr <= 1708; ++nr)
            text += QLatin1Char(nr == 1708 ? '\n' : ' ') + TrasseText(nr);
        warnen(text);
    }
    // Routes whose anchors have no layout (an angle without an arrangement)
    // load and calculate; their anchors are not checked until an angle is
    // chosen: name them.
    QString ohneAnker;
    for (const auto& t : p->Trassen) {
        TBasicBefestigung* wurzel = TrassenWurzel(*t);
        // A route without a root fixing has no anchor layout to report.
        if (!wurzel)
            continue;
        const QString grund = AnkerLageFehler(*wurzel);
        if (!grund.isEmpty())
            ohneAnker += QStringLiteral("\n\n") + t->GetCaption() + QStringLiteral(":\n") + grund;
    }
    if (!ohneAnker.isEmpty()) {
        warnen(TrasseText(1744) + ohneAnker);
    }
    // The closing dot belongs to the prefix: "3.0.1" matches, "3.0" and "3.01" do not.
    if (version && version->toLower().startsWith("3.0.")) {
        warnen(TrasseText(968) + QLatin1Char(' ') + TrasseText(969) + QLatin1Char(' ') + TrasseText(970));
    }
    // No route has been made active here and no file name set; both are left to the caller.
    return p;
}

// Gives a project in either case: the loaded one, or an empty one after the error was shown.
// Geladen, when given, is the way to tell them apart.
std::unique_ptr<TProjekt> TProjekt::Laden(TCanvas* Image, const QString& Name, bool* Geladen)
{
    if (Geladen)
        *Geladen = false;
    QString fehler;
    try {
        // No save of another program may change the pair while it is read.
        const ProjektdateiPaar::TLeseSperre sperre(Name);
        // the companion is read and hashed while the text is
        std::future<ProjektdateiPaar::TBegleitVorab> begleit = std::async(
            std::launch::async | std::launch::deferred, [&Name] { return ProjektdateiPaar::BegleitdateiVorab(Name); });
        const std::unique_ptr<TLoadSaveIni> ini = ProjektdateiPaar::TextOeffnen(Name);
        // An error inside the task is raised again here and ends in the same handler as the
        // others.
        const ProjektdateiPaar::TBegleitVorab vorab = begleit.get();
        auto p = LoadFromFile(Image, *ini, &vorab);
        if (Geladen)
            *Geladen = true;
        return p;
    } catch (const std::exception& e) {
        fehler = QString::fromStdString(e.what());
    }
    const QString text = TrasseText(475) + QStringLiteral(":\n\n") + fehler;
    if (const auto& f = ProjektDienste().Fehler)
        f(text);
    else
        TranslatedMessageDlg(text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    // The failed load may have given the project page the data of a project that no longer exists;
    // this constructor hands it the new project's data instead.
    return std::make_unique<TProjekt>(Image);
}

TTrasse* TProjekt::CopyTrasse(TTrasse* Trasse, const QString& NewName)
{
    if (IndexOfTrasse(Trasse) < 0)
        return nullptr;
    // The route goes through the project-file machinery in memory: written
    // as section "0" with its records, then read back as a new route.
    KvTextWriter F(QStringLiteral("0.kvt"));
    QBuffer geschrieben;
    // No companion head is written, and none is read below: the records start at the first byte.
    geschrieben.open(QIODevice::WriteOnly);
    Trasse->SaveToFile(F, &geschrieben, QStringLiteral("0"));
    TLoadSaveIni ini(F.FileName(), F.Bytes());
    ini.SetLeerzeileVorNeuerSektion(true);
    Trasse->ProjektData.SaveToIni(ini, QStringLiteral("0_ProjektData"));
    std::unique_ptr<TTrasse> neu;
    {
        // Parsed afresh from the finished bytes, so the copy passes through the same reading code
        // as a route from a file.
        const TLoadSaveIni gelesen(F.FileName(), ini.Bytes());
        QBuffer begleit;
        begleit.setData(geschrieben.data());
        begleit.open(QIODevice::ReadOnly);
        Fortschritt(0, 100, QLatin1Char('"') + NewName + QStringLiteral("\" ") + TrasseText(459), 0.0);
        FortschrittEnde ende;
        neu = TTrasse::CreateFromFile(Image, gelesen, &begleit, QStringLiteral("0"), 0, 100, this);
    }
    // Set after reading, since the data just read carry the source route's name. The building
    // section stays that of the source.
    neu->ProjektData.SetTrasseBezeichnung(NewName);
    // The list is extended only when the new route is complete; an error before this leaves the
    // routes unchanged.
    Trassen.push_back(std::move(neu));
    TTrasse* t = Trassen.back().get();
    SetTrasseAktiv(t);
    return t;
}
