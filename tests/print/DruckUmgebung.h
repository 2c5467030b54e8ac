/*
 * Builds the ground on which the print tests run: a two-route project, plus part writers whose
 * output is nothing but a heading. SetUp registers these writers, the print run calls them while
 * it builds its document, and Titel reads the headings back out of the finished text, so a test
 * can compare which parts were printed and in what order. The project notes route activations in
 * Aktiviert. The writers are registered outside the fixture object and would outlast a test, so
 * TearDown has to clear them.
 */
#pragma once
// Fixture of the print-run tests: a private program folder (from the report
// tests) and a project of two routes calculated with the real library, with
// simple writers for the cover, fixing and parts-list parts.

#include "tests/report/ReportUmgebung.h"
#include "results/UPrintObj.h"

#include <vector>

namespace drucktest {

using namespace reporttest;

class TestProjekt : public IDruckProjekt {
public:
    TestProjekt()
    {
        Trassen.push_back(DreiEbenenRahmen());
        Trassen.push_back(TraegerMitZwischenauflager());
        Trassen[1]->Index = 1;
    }
    std::vector<std::unique_ptr<TestQuelle>> Trassen;
    std::vector<bool> Geprueft{true, true};
    std::vector<int> Aktiviert;

    int TrassenCount() const override { return int(Trassen.size()); }
    std::unique_ptr<TPrintOption> CreatePrintOptions() override
    {
        auto o = std::make_unique<TPrintOption>(TrassenCount());
        // Option bit 2 marks a route as not available, so an entry that is false in Geprueft
        // starts with 2 and a true one with 0. Geprueft is indexed without a bounds check and
        // needs one entry per route.
        for (int i = 0; i < TrassenCount(); ++i)
            o->SetPrintOptions(i, {QStringLiteral("Trasse %1").arg(i + 1), std::uint8_t(Geprueft[std::size_t(i)] ? 0 : 2)});
        return o;
    }
    QString FileName() const override { return QStringLiteral("/home/planer/Projekte/Klinikum Nord.kvt"); }
    TPrevievHeaderList Kopfwerte(int Trasse) const override
    {
        // A negative route number stands for the whole project; route 0 becomes "Trasse 1".
        const QString wer = Trasse < 0 ? QStringLiteral("Projekt") : QStringLiteral("Trasse %1").arg(Trasse + 1);
        return {QStringLiteral("4711"), QStringLiteral("Klinikum Nord"), QStringLiteral("BA 2"), wer,
                QStringLiteral("M. Muster")};
    }
    void SetActiveTrasse(int Index) override { Aktiviert.push_back(Index); }
    // An index without a route throws std::out_of_range. The reference stays owned by Trassen.
    const IErgebnisQuelle& ErgebnisQuelle(int Index) const override { return *Trassen.at(std::size_t(Index)); }
};

inline std::unique_ptr<THtmlFile> Teil(const QString& Titel)
{
    auto f = std::make_unique<THtmlFile>();
    // The style text must stay identical to the mark in Titel, or no heading is found there.
    f->Add(QStringLiteral("<h1 style=\"page-break-before: always\">%1</h1>").arg(Titel));
    return f;
}

// The report fixture with writers for the parts other modules provide.
class DruckTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        THTMLErgebnis::SetSeitenSchreiber(ErgebnistypDeckblatt, [](THTMLErgebnis& e) {
            return Teil(QStringLiteral("Deckblatt %1").arg(e.TrassenIndex + 1));
        });
        THTMLErgebnis::SetSeitenSchreiber(ErgebnistypBefestigung, [](THTMLErgebnis& e) {
            return Teil(QStringLiteral("Befestigung %1").arg(e.SystemBezeichnung()));
        });
        SetStuecklistenSchreiber(DruckMontageliste, false, [](IDruckProjekt&, int t) {
            return Teil(QStringLiteral("Montageliste %1").arg(t + 1));
        });
        SetStuecklistenSchreiber(DruckBestellliste, false, [](IDruckProjekt&, int t) {
            return Teil(QStringLiteral("Bestellliste %1").arg(t + 1));
        });
        SetStuecklistenSchreiber(DruckBestellliste, true, [](IDruckProjekt&, int) {
            return Teil(QStringLiteral("Projektbestellliste"));
        });
    }
    void TearDown() override
    {
        // An empty function removes a registration. The choice and preview callbacks are cleared
        // too, because tests set them with lambdas that capture their own locals.
        THTMLErgebnis::SetSeitenSchreiber(ErgebnistypDeckblatt, {});
        THTMLErgebnis::SetSeitenSchreiber(ErgebnistypBefestigung, {});
        SetStuecklistenSchreiber(DruckMontageliste, false, {});
        SetStuecklistenSchreiber(DruckBestellliste, false, {});
        SetStuecklistenSchreiber(DruckBestellliste, true, {});
        SetDruckAuswahl({});
        SetVorschauAufruf({});
        ReportTest::TearDown();
    }

    // The titles of the parts of a print document, in order.
    static QStringList Titel(const QString& text)
    {
        QStringList t;
        const QString mark = QStringLiteral("page-break-before: always\">");
        for (qsizetype p = text.indexOf(mark); p >= 0; p = text.indexOf(mark, p + 1))
            t << text.mid(p + mark.size(), text.indexOf(QStringLiteral("</h1>"), p) - p - mark.size());
        return t;
    }

    TestProjekt Projekt;
};

}  // namespace drucktest
