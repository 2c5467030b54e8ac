// The fixing page of a member (end connections, anchor check) and the cover
// page of a route.

#include "results/UErgebnisObj.h"

#include "platform/KvDateTime.h"
#include "platform/KvError.h"
#include "catalogue/UAnkerPool.h"


#include <cmath>

namespace {

QString T(int nr)
{
    return ErgebnisText(nr);
}

QString Z(double v, int d)
{
    return ErgebnisZahl(v, d);
}

// The text goes into the markup as it stands, here and in Fehler. Text that is not markup has to
// pass through HtmlText first, as HtmlAnker does with its message.
QString Fett(const QString& text)
{
    return QStringLiteral("<span class=\"bold\">") + text + QStringLiteral("</span>");
}

QString Fehler(const QString& text)
{
    return QStringLiteral("<span class=\"error\">") + text + QStringLiteral("</span>");
}

// An address joined into lines as the cover page shows it.
QString AdressBlock(const TDeckblattAdresse& a)
{
    // Each field is escaped on its own, so that the line breaks between them stay markup. The
    // number of lines is fixed: an empty Name2 still leaves its break.
    return HtmlText(a.Name1) + QStringLiteral("<br>") + HtmlText(a.Name2) + QStringLiteral("<br>") + HtmlText(a.Strasse)
           + QStringLiteral("<br>") + HtmlText(a.Plz) + QLatin1Char(' ') + HtmlText(a.Ort) + QStringLiteral("<br>")
           + T(240) + QStringLiteral(": ") + HtmlText(a.Telefon) + QLatin1Char(' ') + T(241) + QLatin1Char(':')
           + HtmlText(a.Fax) + QStringLiteral("<br>") + T(915) + QStringLiteral(": ") + HtmlText(a.Email);
}

// Escapes line by line and keeps order and count, so the result can go to ReplaceValueList in
// place of the original list.
QStringList HtmlZeilen(const QStringList& zeilen)
{
    QStringList out;
    out.reserve(zeilen.size());
    for (const QString& z : zeilen)
        out.append(HtmlText(z));
    return out;
}

}  // namespace

// --- fixing page --------------------------------------------------------------------------

std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlBefestigung()
{
    // Collects one block per connection in zeilen, adds the anchor check and the wall rail check
    // where they belong to this member, and at the end places everything in the page frame. The
    // frame is loaded only when there are connections; otherwise seite stays empty, which the last
    // step relies on.
    auto seite = std::make_unique<THtmlFile>();
    if (!Anschluesse.empty()) {
        seite = LadeVorlage(QStringLiteral("Befestigung.tpl.htm"));
        seite->ReplaceValue(QStringLiteral("sBefestigung"), T(670), true);
        seite->ReplaceValue(QStringLiteral("vSystemBez"), SystemBezeichnung(), true);
    }
    const bool traeger = TraegerNr >= 0;
    const bool stiel = StielNr >= 0;
    // A post carries the anchors on the screen; in the print document only
    // the second post's page shows them, so that they are printed once.
    const bool stielZeigtAnker = !Druck || StielNr == 1;
    // The anchor this member's page shows: an intermediate rod of a rail
    // frame its own ceiling anchor, every other member the root fixing's.
    const TAnkerAnsicht ankerAnsicht
        = ZwNr >= 0 ? Quelle().ZwischenauflagerAnker(ZwNr) : TAnkerAnsicht{Anker, -1, Quelle().AnkerFehler()};

    THtmlFile zeilen;
    for (std::size_t i = 0; i < Anschluesse.size(); ++i) {
        const TAnschlussNachweis& a = Anschluesse[i];
        auto block = LadeVorlage(QStringLiteral("tbBefestigungAuflager.tpl.htm"));
        block->ReplaceValue(QStringLiteral("sAuflager"), T(597) + QLatin1Char(' ') + QString::number(i + 1), true);
        // A connection with neither bracket nor clamp keeps its numbered heading but loses the
        // whole check. Its block is still appended, and the anchor check may still follow it.
        if (!a.Winkel && !a.Klaue) {
            block->RemoveSection(QStringLiteral("Auflager"));
        } else {
            block->ReplaceValue(QStringLiteral("sBefestigunselement"), T(598), true);
            if (a.Winkel) {
                block->ReplaceValue(QStringLiteral("vBezeichnung"), HtmlText(a.Winkel->Bezeichnung.Text()), true);
                QString art;
                // Any other Schlussart leaves the text empty; the placeholder is still replaced,
                // as it is for a clamp, which has no such text.
                if (a.Winkel->Schlussart == 0)
                    art = T(599);
                else if (a.Winkel->Schlussart == 1)
                    art = T(600);
                block->ReplaceValue(QStringLiteral("vBefestigungsart"), art, true);
            } else {
                block->ReplaceValue(QStringLiteral("vBezeichnung"), HtmlText(a.Klaue->Bezeichnung.Text()), true);
                block->ReplaceValue(QStringLiteral("vBefestigungsart"), QString(), true);
            }
            if (i > 0)
                zeilen.Add(QStringLiteral("<hr>"));
            block->ReplaceValue(QStringLiteral("sAuflagerreaktion"), T(583), true);
            block->ReplaceValue(QStringLiteral("sPos"), T(580), true);
            // the captions head the reaction table and the check rows alike
            block->ReplaceValue(QStringLiteral("sNormalkraft"), T(581), false);
            block->ReplaceValue(QStringLiteral("sQuerkraft"), T(582), false);
            block->ReplaceValue(QStringLiteral("sMoment"), T(650), true);

            // The second support of a beam lies at the end of the calculated
            // system, where the statics page puts it.
            double pos = 0.0;
            // The end position is worked out for the first connection too, although that one shows
            // 0, so a member with neither rail nor rod is refused at once. A rail that is not a
            // beam uses its own length: with Laenge 2500 the second connection shows 2.5.
            if (Schiene)
                pos = traeger ? Systemende() : double(Schiene->Laenge);
            else if (Gewindestab)
                pos = double(Gewindestab->Laenge);
            else
                throw EKolvanti("Weder Stiel noch Gewindestange sind definiert");
            block->ReplaceValue(QStringLiteral("vPos"), Z(i == 0 ? 0.0 : pos / 1000, 2), true);

            // The loads and the verdict are those the status bar decides on;
            // a beam shows the moment of its moment line at that end.
            const TAnschlussUrteil& U = a.Urteil;
            // This changes only the moment that is displayed; the checks below use the results
            // already held in U. When the check has no moment, a beam takes the first point of the
            // moment line for its first connection and the last point for a later one, or 0 when
            // the line has no points.
            double M = U.M;
            if (traeger && !U.MitMoment()) {
                const t_array_Double_Point& m = Ergebnis->Moment;
                M = m.empty() ? 0.0 : (i == 0 ? m.front().Y : m.back().Y);
            }
            block->ReplaceValue(QStringLiteral("vMoment"), Z(M / 1000, 2), true);
            block->ReplaceValue(QStringLiteral("vNormalkraftVorh"), Z(U.N / 1000, 2), false);
            block->ReplaceValue(QStringLiteral("vQuerkraftVorh"), Z(U.Q / 1000, 2), false);
            // With a moment the longitudinal check takes |N| + 2|M|/s.
            block->ReplaceValue(QStringLiteral("sNormalkraftNachweis"), U.MitMoment() ? T(1401) : T(581), true);
            block->ReplaceValue(QStringLiteral("vNormalkraftNachweis"), Z(U.Laengs.Wert / 1000, 2), true);

            block->ReplaceValue(QStringLiteral("sNachweisAuflager"), T(601), true);
            block->ReplaceValue(QStringLiteral("sVorh"), T(1775), false);
            block->ReplaceValue(QStringLiteral("sZul"), T(1776), false);
            // A direction that carries nothing and gets nothing shows no check.
            const auto zeige = [&](const TNachweis& n, const char* wert, const char* vergleich, const char* abschnitt) {
                // Nothing is filled in for a removed section, so the lambda returns before the two
                // replacements.
                if (!n.Wirksam()) {
                    block->RemoveSection(QString::fromLatin1(abschnitt));
                    return;
                }
                block->ReplaceValue(QString::fromLatin1(wert), Z(n.Zulaessig / 1000, 2), true);
                block->ReplaceValue(QString::fromLatin1(vergleich), Vergleichstext(n), true);
            };
            zeige(U.Laengs, "vNormalkraftZul", "vVergleichNormalkraft", "NWNormalkraft");
            zeige(U.Quer, "vQuerkraftZul", "vVergleichQuerkraft", "NWQuerkraft");
            // Without any permitted value in the catalogue there is nothing
            // to check against: not checked, never passed (a load against
            // a permitted 0 still fails).
            const bool ohneZulaessig = U.Laengs.Zulaessig == 0.0 && U.Quer.Zulaessig == 0.0;
            // The failure is tested first, so the missing permitted values matter only for a
            // connection that has not failed. One permitted value other than 0 is enough for the
            // verdict to count as a real check.
            block->ReplaceValue(QStringLiteral("sErgebnisNachweisAuflager"),
                                !U.Erfuellt() ? Fehler(T(713)) : ohneZulaessig ? T(TextNichtGeprueft) : Fett(T(712)),
                                true);
        }
        zeilen.Append(*block);
        // A post or an intermediate rod gets the anchor check right after the connection block. A
        // beam gets it only when it has exactly one connection; with two, its page shows no anchor
        // check, because the case after the loop also requires that there are none.
        if (ankerAnsicht.Zeigen() && (((stiel || ZwNr >= 0) && stielZeigtAnker) || (traeger && Anschluesse.size() == 1)))
            zeilen.Append(*HtmlAnker(ankerAnsicht));
    }
    // A beam on a wall rail: the rail that carries the beam to its anchors.
    if (traeger)
        if (const auto W = Quelle().Wandschiene())
            zeilen.Append(*HtmlWandschiene(*W));
    // Without connections the loop above never ran, so the anchor check is added here under the
    // same rules for posts and rods. A beam needs no further condition in this case.
    if (Anschluesse.empty() && ankerAnsicht.Zeigen() && (traeger || ZwNr >= 0 || (stiel && stielZeigtAnker)))
        zeilen.Append(*HtmlAnker(ankerAnsicht));

    // An empty page means that no frame was loaded, so there is no place to insert at and the
    // collected blocks become the page themselves. With no connections and nothing else to show,
    // the result is an empty file.
    if (seite->IsEmpty())
        *seite = std::move(zeilen);
    else
        seite->InsertAt(QStringLiteral("tbBefestigungAuflager"), zeilen);
    return seite;
}

// Fills the template from a finished verdict and calculates no check of its own. The stress line
// has room for one comparison, so the governing stress is chosen first; the closing verdict comes
// from U as a whole and not from that choice.
std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlWandschiene(const TWandschieneUrteil& U)
{
    auto f = LadeVorlage(QStringLiteral("tbBefestigungWandschiene.tpl.htm"));
    f->ReplaceValue(QStringLiteral("sNachweisWandschiene"), T(1415), true);
    f->ReplaceValue(QStringLiteral("vSigmaN"), Z(U.Spannung.Normalspannung.Wert, 2), true);
    f->ReplaceValue(QStringLiteral("vSigmaM"), Z(U.Spannung.Biegespannung.Wert, 2), true);
    f->ReplaceValue(QStringLiteral("vSigmaKombiniert"), Z(U.Spannung.KombinierteSpannung.Wert, 2), true);
    f->ReplaceValue(QStringLiteral("vSigmaZul"), Z(U.Spannung.KombinierteSpannung.Zulaessig, 2), true);
    // the utilisation of the stress that governs
    TNachweis S = U.Spannung.KombinierteSpannung;
    // The combined stress is shown unless it passes while a single one fails. The first failure
    // wins: if the combined stress passes and both others fail, S becomes the normal stress and
    // then no longer passes, so the bending stress cannot replace it.
    for (const TNachweis& n : {U.Spannung.Normalspannung, U.Spannung.Biegespannung})
        if (!n.Erfuellt() && S.Erfuellt())
            S = n;
    f->ReplaceValue(QStringLiteral("vVergleichSpannung"), Vergleichstext(S), true);
    f->ReplaceValue(QStringLiteral("sAnkerabstand"), T(1416), true);
    f->ReplaceValue(QStringLiteral("vAnkerabstand"), Z(U.Stuetzweite, 0), true);
    f->ReplaceValue(QStringLiteral("sVerschiebung"), T(1417), true);
    // The deflection is shown without its sign, so only its size stands beside the permitted
    // value.
    f->ReplaceValue(QStringLiteral("vVerschiebung"), Z(std::fabs(U.Durchbiegung.Wert), 2), true);
    f->ReplaceValue(QStringLiteral("sZulVerformung"), T(593), true);
    // The limit is held as a fraction and shown as its reciprocal: 0.005 gives 1 / 0.005 = 200. A
    // limit of 0 or less shows 0 and avoids the division.
    f->ReplaceValue(QStringLiteral("vGrenzwert"), Z(U.Grenze > 0.0 ? 1 / U.Grenze : 0.0, 0), true);
    f->ReplaceValue(QStringLiteral("vZulVerschiebung"), Z(U.Durchbiegung.Zulaessig, 2), true);
    f->ReplaceValue(QStringLiteral("vVergleichVerschiebung"), Vergleichstext(U.Durchbiegung), true);
    f->ReplaceValue(QStringLiteral("sErgebnisNachweisWandschiene"), U.Erfuellt() ? Fett(T(1420)) : Fehler(T(1421)),
                    true);
    return f;
}

// Shows the check for this object's own anchor. The -1 names no particular fixing point, so
// AnkerNachweis picks the governing one and takes the verdict over all points.
std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlAnker()
{
    if (!Anker)
        throw EKolvanti("Es ist kein Anker ausgewählt");
    return HtmlAnker(TAnkerAnsicht{Anker, -1, QString()});
}

// Gives either the full check or a short block with a message and the failed verdict. A message
// that comes with the view skips the check altogether. A view with neither message nor anchor is a
// caller's error: that exception is thrown outside the try block and leaves the method.
std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlAnker(const TAnkerAnsicht& Ansicht)
{
    QString Meldung = Ansicht.Fehler;
    if (Meldung.isEmpty() && !Ansicht.Anker)
        throw EKolvanti("Es ist kein Anker ausgewählt");
    if (Meldung.isEmpty()) {
        try {
            // AnkerNachweis builds its own file, so when it throws halfway the partly filled
            // template is dropped and the page gets only the message block. Exceptions other than
            // EKolvanti are not caught here.
            return AnkerNachweis(*Ansicht.Anker, Ansicht.Ankerstelle);
        } catch (const EKolvanti& e) {
            Meldung = QString::fromUtf8(e.what());
        }
    }
    // A check that cannot be made is not passed: its message and the failed
    // verdict.
    auto f = std::make_unique<THtmlFile>();
    f->Add(QStringLiteral("<h2>") + T(714) + QStringLiteral("</h2>"));
    // A message can come without an anchor, so the line with its name appears only when there is
    // one.
    if (Ansicht.Anker)
        f->Add(QStringLiteral("<p>") + T(879) + QStringLiteral(": ") + HtmlText(Ansicht.Anker->Bezeichnung)
               + QStringLiteral("</p>"));
    f->Add(QStringLiteral("<p class=\"ergebnis\">") + Fehler(HtmlText(Meldung)) + QStringLiteral("</p>"));
    f->Add(QStringLiteral("<p class=\"ergebnis\">") + Fehler(T(721)) + QStringLiteral("</p>"));
    return f;
}

// Works out the figures for one fixing point k: tension on the single anchor, then the sum for a
// pair, then tension and shear together. Sections that do not apply are removed from the template.
// Exceptions from the anchor's calculations are left to HtmlAnker, which turns an EKolvanti into a
// message.
std::unique_ptr<THtmlFile> THTMLErgebnis::AnkerNachweis(TAnker& A, int Ankerstelle)
{
    auto f = LadeVorlage(QStringLiteral("tbBefestigungAnker.tpl.htm"));
    f->ReplaceValue(QStringLiteral("sNachweisAnker"), T(714), true);
    f->ReplaceValue(QStringLiteral("sBetonfestigkeit"), T(715), true);
    f->ReplaceValue(QStringLiteral("sSelectedAnker"), T(879), true);
    f->ReplaceValue(QStringLiteral("vSelectedAnker"), HtmlText(A.Bezeichnung), true);
    f->ReplaceValue(QStringLiteral("sAnzahlAnker"), T(880), true);
    f->ReplaceValue(QStringLiteral("vAnzahlAnker"), QString::number(A.Ankeranzahl()) + QLatin1Char(' ') + T(937), true);
    // The name sNachweisAnker was already given text 714 above and gets text 716 here, so the
    // order of the two calls matters.
    f->ReplaceValue(QStringLiteral("sNachweisAnker"), T(716), true);
    f->ReplaceValue(QStringLiteral("sVorh"), T(1775), false);
    f->ReplaceValue(QStringLiteral("sZul"), T(1776), false);

    // With no anchor point loaded there is no governing one: the figures of
    // the first fixing point stand for all (they are all zero then). An
    // anchor shown at its own point shows that point's figures and verdict.
    int k = Ankerstelle >= 0 ? Ankerstelle : A.MassgebenderLastfall();
    if (k < 0)
        k = 0;

    const double nMax = A.NMax(k);
    const double nRd = A.NRd(k);
    f->ReplaceValue(QStringLiteral("vFAnkerMax1"), Z(nMax / 1000, 2), true);
    f->ReplaceValue(QStringLiteral("vFAnkerZul1"), Z(nRd / 1000, 2), true);
    f->ReplaceValue(QStringLiteral("vVergleichAnker1"), Vergleichstext(Nachweis(nMax, nRd)), true);

    // A pair is checked in addition to the single anchor, with the sum of both forces against the
    // pair's own resistance. Forces of 3000 and 2000 give 5000, shown as 5.
    if (!A.IstPaar(k)) {
        f->RemoveSection(QStringLiteral("tbAnkerSumme"));
    } else {
        const double summe = A.Pool->GetN1(k) + A.Pool->GetN2(k);
        const double nRdPaar = A.NRdPaar(k);
        f->ReplaceValue(QStringLiteral("vFAnkerMax2"), Z(summe / 1000, 2), true);
        f->ReplaceValue(QStringLiteral("vFAnkerZul2"), Z(nRdPaar / 1000, 2), true);
        f->ReplaceValue(QStringLiteral("vVergleichAnker2"), Vergleichstext(Nachweis(summe, nRdPaar)), true);
    }

    const double vMax = A.VMax(k);
    // The interaction matters only when tension and shear both act; values up to 1e-12 count as
    // zero, so that rounding residue does not bring the section back.
    if (std::fabs(nMax) <= 1e-12 || std::fabs(vMax) <= 1e-12) {
        f->RemoveSection(QStringLiteral("tbInteraktion"));
    } else {
        // The two degrees of use are added and compared with 1.2. With 3000 of 5000 in tension and
        // 1000 of 2000 in shear this is 0.6 + 0.5 = 1.1, which stays below the limit. The sum is a
        // plain ratio, so it is not divided by 1000 like the forces.
        const double interaktion = nMax / nRd + vMax / A.VRd(k);
        f->ReplaceValue(QStringLiteral("vVergleichAnker3"), Wertvergleichstext(Nachweis(interaktion, 1.2)), true);
    }
    // The verdict follows all anchor points, the figures the governing one.
    const TNachweis Urteil = Ankerstelle >= 0 ? A.Urteil(Ankerstelle) : A.Urteil();
    f->ReplaceValue(QStringLiteral("sErgebnisNachweisAnker"), Urteil.Erfuellt() ? Fett(T(720)) : Fehler(T(721)), true);
    return f;
}

// --- cover page ------------------------------------------------------------------------------

std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlDeckblatt()
{
    // Reads all project and route data once into D and fills the page from top to bottom:
    // addresses, project, route, picture, then the pipe tables. Text from D is escaped with
    // HtmlText before it enters the page, directly or through AdressBlock and HtmlZeilen.
    const TDeckblattDaten D = Quelle().Deckblatt();
    // The cover page is the same on the screen and on paper.
    auto f = std::make_unique<THtmlFile>();
    // The file name is appended directly, so HtmlDir has to end with a separator.
    f->LoadFromFile(HtmlDir + QStringLiteral("Deckblatt.tpl.htm"));
    f->ReplaceValue(QStringLiteral("sKunde"), T(673), true);
    f->ReplaceValue(QStringLiteral("sBearbeiter"), T(674), true);
    f->ReplaceValue(QStringLiteral("vKunde"), AdressBlock(D.Kunde), true);
    f->ReplaceValue(QStringLiteral("vBearbeiter"), AdressBlock(D.Bearbeiter), true);
    // The list needs one entry that spells out std::pair: it fixes the element type as const char*
    // and int, which the entries in bare braces then take on. The same holds for the two lists
    // further down.
    for (auto [name, nr] : {std::pair{"sProjektdaten", 675}, {"sProjektnummer", 676}, {"sProjektbezeichnung", 677},
                            {"sBauherr", 678}, {"sStrasse", 679}, {"sPlzOrt", 680}, {"sAnsprechpartner", 681},
                            {"sTelFax", 682}, {"sEmail", 683}, {"sMobil", 684}, {"sZusatz", 685}})
        f->ReplaceValue(QString::fromLatin1(name), T(nr), false);

    const TDeckblattAdresse& b = D.Bauherr;
    f->ReplaceValue(QStringLiteral("vProjektnummer"), HtmlText(D.Nr), true);
    f->ReplaceValue(QStringLiteral("vProjektbezeichnung"), HtmlText(D.Bezeichnung), true);
    f->ReplaceValue(QStringLiteral("vBauherr"), HtmlText(b.Name1), true);
    f->ReplaceValue(QStringLiteral("vStrasse"), HtmlText(b.Strasse), true);
    f->ReplaceValue(QStringLiteral("vPlzOrt"), HtmlText(b.Plz) + QLatin1Char(' ') + HtmlText(b.Ort), true);
    f->ReplaceValue(QStringLiteral("vAnsprechpartner"), HtmlText(b.Ansprechpartner), true);
    f->ReplaceValue(QStringLiteral("vTelFax"), HtmlText(b.Telefon) + QLatin1Char(' ') + HtmlText(b.Fax), true);
    f->ReplaceValue(QStringLiteral("vEmail"), HtmlText(b.Email), true);
    f->ReplaceValue(QStringLiteral("vMobil"), HtmlText(b.Mobil), true);
    f->ReplaceValueList(QStringLiteral("vZusatzProjekt"), HtmlZeilen(b.Zusatz), true);

    for (auto [name, nr] : {std::pair{"sTrassendaten", 686}, {"sBauabschnitt", 687}, {"sBezeichnung", 878},
                            {"sBearbeitungsdatum", 688}, {"sTrassenkonstruktion", 689}, {"sRohrauswahl", 690}})
        f->ReplaceValue(QString::fromLatin1(name), T(nr), true);
    f->ReplaceValue(QStringLiteral("vBauabschnitt"), HtmlText(D.Abschnitt), true);
    f->ReplaceValue(QStringLiteral("vBezeichnung"), HtmlText(D.TrasseBezeichnung), true);
    // Text 1777 serves as the date format, so the order of day, month and year comes with the
    // texts. A route without a valid date shows an empty field.
    f->ReplaceValue(QStringLiteral("vBearbeitungsdatum"),
                    D.LastEdit.isValid() ? DateInFormat(D.LastEdit, T(1777)) : QString(), true);
    f->ReplaceValueList(QStringLiteral("vZusatzTrasse"), HtmlZeilen(D.Zusatz), true);

    AddImage(*f, QStringLiteral("iGrafikTrasse"), BildKonstruktion);

    // The tables are built from the inside out: pipe rows into a beam's block, the blocks into
    // rohrteil, and rohrteil into the page.
    THtmlFile rohrteil;
    for (std::size_t i = 0; i < D.Traeger.size(); ++i) {
        const std::vector<TDeckblattRohr>& rohre = D.Traeger[i];
        if (rohre.empty())
            continue;
        auto block = LadeVorlage(QStringLiteral("tbDeckblattRohrauswahl.tpl.htm"));
        // The number counts beams without pipes too, although they get no block. With pipes on the
        // first and third beam only, the captions read 1 and 3, so they keep matching the position
        // in D.Traeger.
        block->ReplaceValue(QStringLiteral("sTraegerBez"), T(691) + QLatin1Char(' ') + QString::number(i + 1), true);
        for (auto [name, nr] : {std::pair{"sTyp", 692}, {"sRohraussenD", 693}, {"sIsoliert", 694},
                                {"sRohrgewicht", 916}, {"sStuetzeweite", 696}, {"sAbstand", 697}})
            block->ReplaceValue(QString::fromLatin1(name), T(nr), true);
        THtmlFile zeilen;
        for (const TDeckblattRohr& r : rohre) {
            auto zeile = LadeVorlage(QStringLiteral("tbDeckblattRohr.tpl.htm"));
            zeile->ReplaceValue(QStringLiteral("vTyp"), HtmlText(r.Typ), true);
            zeile->ReplaceValue(QStringLiteral("vRohrD"), Z(r.Aussendurchmesser, 1), true);
            zeile->ReplaceValue(QStringLiteral("vIsoliert"), r.Isoliert ? QStringLiteral("x") : QStringLiteral("-"), true);
            zeile->ReplaceValue(QStringLiteral("vRohrgewicht"), Z(r.Last, 2), true);
            zeile->ReplaceValue(QStringLiteral("vStuetzweite"), Z(r.Stuetzweite, 1), true);
            zeile->ReplaceValue(QStringLiteral("vAbstand"), Z(r.Abstand, 0), true);
            zeilen.Append(*zeile);
        }
        block->InsertAt(QStringLiteral("tbDeckblattRohr"), zeilen);
        rohrteil.Append(*block);
    }
    // This also runs when no beam carries a pipe; rohrteil is then empty.
    f->InsertAt(QStringLiteral("tbRohrauswahl"), rohrteil);
    return f;
}
