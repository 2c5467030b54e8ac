/*
 * Browses and edits an address table by means of a list of record numbers and a position in it.
 * Moving sets the position, then ShowRecord reads that record into AdressData, has the window
 * refreshed and returns to browse mode. Edits arrive in AdressData from outside, FeldGeaendert
 * marks them, and Post writes them as an update or an insert, depending on the mode. Inserting and
 * deleting reload the number list, after which the position is searched for again or clamped.
 */
#include "frame/UAdressBuch.h"

#include "platform/KvError.h"
#include "base/Sprachauswahl.h"

#include <QSqlError>
#include <algorithm>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The twelve columns of an address, in the order the statements bind them.
const char* const Spalten[] = {"Name1", "Name2", "Name3", "Strasse", "Plz", "Ort", "Ansprechpartner",
                               "Telefon", "Fax", "EMail", "Mobil", "Zusatztext"};

// The order must match Spalten: WriteRecord binds these values by position and FindAdresse
// compares them with the columns by index. ReadRecord relies on the same order.
QStringList Werte(const TAdressData& a)
{
    return {a.Name1, a.Name2, a.Name3, a.Strasse, a.Plz, a.Ort, a.Ansprechpartner,
            a.Telefon, a.Fax, a.Email, a.Mobil, ZusatzText(a.Zusatz)};
}

// Identifiers cannot be bound like values, so they are quoted; an embedded quote is doubled,
// turning a"b into "a""b".
QString Quote(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }

QString SpaltenListe()
{
    QStringList l;
    for (const char* s : Spalten)
        l << Quote(QString::fromLatin1(s));
    return l.join(QStringLiteral(", "));
}

[[noreturn]] void Fehler(const QSqlQuery& q)
{
    throw EKolvanti(q.lastError().text().toStdString());
}

void Ausfuehren(QSqlQuery& q)
{
    if (!q.exec())
        Fehler(q);
}

// Only ASCII letters are compared without regard to case, as the book's
// search always did.
QString AsciiKlein(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        // Adding 32 turns 'A' (65) into 'a' (97); umlauts stay as they are, so Ä and ä count as
        // different.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return r;
}

} // namespace

TAdressBuch::TAdressBuch(const QSqlDatabase& Db, const QString& Table) : db_(Db), table_(Table) { Neuladen(); }

QString TAdressBuch::T(int Nr) const { return Text ? Text(Nr) : GetText(Nr); }

void TAdressBuch::Neuladen()
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT AdrNr FROM %1 ORDER BY AdrNr").arg(Quote(table_)));
    Ausfuehren(q);
    nummern_.clear();
    while (q.next())
        nummern_.push_back(q.value(0).toInt());
    // Keeps the old index where possible: the initial -1 becomes 0, and index 4 becomes 3 when
    // five records shrink to four. On an empty table -1 marks that there is no current record.
    if (nummern_.empty())
        pos_ = -1;
    else
        pos_ = std::clamp(pos_, 0, static_cast<int>(nummern_.size()) - 1);
}

int TAdressBuch::AktuelleAdrNr() const { return pos_ >= 0 ? nummern_[static_cast<std::size_t>(pos_)] : -1; }

void TAdressBuch::Gehe(int Index)
{
    // Clamping makes Prior on the first record and Next on the last one stay where they are.
    if (!nummern_.empty())
        pos_ = std::clamp(Index, 0, static_cast<int>(nummern_.size()) - 1);
}

void TAdressBuch::ReadRecord()
{
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE AdrNr = ?").arg(SpaltenListe(), Quote(table_)));
    q.addBindValue(AktuelleAdrNr());
    Ausfuehren(q);
    // If the record no longer exists, AdressData keeps its previous contents.
    if (!q.next())
        return;
    const auto v = [&](int i) { return q.value(i).toString(); };
    AdressData.SetName1(v(0));
    AdressData.SetName2(v(1));
    AdressData.SetName3(v(2));
    AdressData.SetStrasse(v(3));
    AdressData.SetPlz(v(4));
    AdressData.SetOrt(v(5));
    AdressData.SetAnsprechpartner(v(6));
    AdressData.SetTelefon(v(7));
    AdressData.SetFax(v(8));
    AdressData.SetEmail(v(9));
    AdressData.SetMobil(v(10));
    AdressData.Zusatz = ZusatzLines(v(11));
}

void TAdressBuch::ShowRecord()
{
    // On an empty table nothing is read, but the window is still refreshed and browse mode still
    // set, so Cancel can leave new mode there too.
    if (!nummern_.empty())
        ReadRecord();
    if (ShowData)
        ShowData();
    SetModus(0);
}

void TAdressBuch::Start(const TAdressData* Adresse)
{
    if (Adresse)
        AdressData.Assign(*Adresse);
    if (AdressData.IsEmpty()) {
        Gehe(0);
        ShowRecord();
        return;
    }
    if (FindAdresse()) {
        ShowRecord();
        return;
    }
    Gehe(0);
    if (Information)
        Information(T(839) + QLatin1Char(' ') + T(840));
    // AdressData still holds the given address, so a following Post inserts it. The mode is set
    // before ShowData, so the window already sees new mode when it refreshes.
    SetModus(1);
    if (ShowData)
        ShowData();
}

bool TAdressBuch::FindAdresse()
{
    const QStringList gesucht = Werte(AdressData);
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT AdrNr, %1 FROM %2 ORDER BY AdrNr").arg(SpaltenListe(), Quote(table_)));
    Ausfuehren(q);
    while (q.next()) {
        bool gleich = true;
        // Column 0 is AdrNr, hence the offset of one; the loop stops at the first field that
        // differs.
        for (int i = 0; i < gesucht.size() && gleich; ++i)
            gleich = AsciiKlein(q.value(i + 1).toString()) == AsciiKlein(gesucht[i]);
        if (gleich) {
            const int nr = q.value(0).toInt();
            for (std::size_t i = 0; i < nummern_.size(); ++i) {
                if (nummern_[i] == nr)
                    pos_ = static_cast<int>(i);
            }
            return true;
        }
    }
    return false;
}

void TAdressBuch::First()
{
    Gehe(0);
    ShowRecord();
}

void TAdressBuch::Prior()
{
    Gehe(pos_ - 1);
    ShowRecord();
}

void TAdressBuch::Next()
{
    Gehe(pos_ + 1);
    ShowRecord();
}

void TAdressBuch::Last()
{
    Gehe(static_cast<int>(nummern_.size()) - 1);
    ShowRecord();
}

void TAdressBuch::Add()
{
    SetModus(1);
    AdressData.Clear();
    if (ShowData)
        ShowData();
}

void TAdressBuch::Cancel() { ShowRecord(); }

void TAdressBuch::Del()
{
    const int nr = AktuelleAdrNr();
    // Besides the protected records 1 and 2, the limit also catches the -1 of an empty table.
    if (Modus != 0 || nr <= 2)
        return;
    if (LoeschenBestaetigen && !LoeschenBestaetigen(T(843)))
        return;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE AdrNr = ? AND AdrNr > 2").arg(Quote(table_)));
    q.addBindValue(nr);
    Ausfuehren(q);
    // The index stays the same, so the record after the deleted one is shown, or the new last one
    // if the end was deleted.
    Neuladen();
    ShowRecord();
}

void TAdressBuch::FeldGeaendert()
{
    // New mode must survive typing, otherwise Post would overwrite the current record instead of
    // inserting.
    if (Modus == 0)
        SetModus(2);
}

void TAdressBuch::Post()
{
    // Yes switches to new mode, so the edits become a separate record and the protected one stays
    // unchanged. No discards them by reading the record again, and Cancel returns with edits and
    // mode intact. Without a callback the answer counts as Yes.
    if (Modus == 2 && (AktuelleAdrNr() == 1 || AktuelleAdrNr() == 2)) {
        const TAntwort a = GeschuetztFragen ? GeschuetztFragen(T(841) + QLatin1Char(' ') + T(842)) : TAntwort::Ja;
        if (a == TAntwort::Abbrechen)
            return;
        if (a == TAntwort::Nein) {
            ShowRecord();
            return;
        }
        SetModus(1);
    }
    if (Modus == 1 || Modus == 2)
        WriteRecord();
}

void TAdressBuch::WriteRecord()
{
    const QStringList werte = Werte(AdressData);
    QSqlQuery q(db_);
    if (Modus == 2) {
        QStringList set;
        for (const char* s : Spalten)
            set << Quote(QString::fromLatin1(s)) + QStringLiteral(" = ?");
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE AdrNr = ?").arg(Quote(table_), set.join(QStringLiteral(", "))));
        for (const QString& w : werte)
            q.addBindValue(w);
        // Bound last, because the WHERE placeholder follows those of the SET list.
        q.addBindValue(AktuelleAdrNr());
        Ausfuehren(q);
    } else {
        QStringList platz;
        for (int i = 0; i < werte.size(); ++i)
            platz << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Quote(table_), SpaltenListe(), platz.join(QStringLiteral(", "))));
        for (const QString& w : werte)
            q.addBindValue(w);
        Ausfuehren(q);
        // The insert leaves AdrNr out, so the number comes from the database. Neuladen alone would
        // keep the old index, so the new record is looked up by that number.
        const int neu = q.lastInsertId().toInt();
        Neuladen();
        for (std::size_t i = 0; i < nummern_.size(); ++i) {
            if (nummern_[i] == neu)
                pos_ = static_cast<int>(i);
        }
    }
    SetModus(0);
}

TAdressBuchZustand TAdressBuch::Zustand() const
{
    TAdressBuchZustand z;
    const bool browse = Modus == 0;
    const int n = RecordCount();
    // With 17 records and index 2 all four moves are enabled and the text reads "3 / 17"; an empty
    // table gives "0 / 0" and no moves.
    z.First = z.Prior = browse && n > 0 && pos_ > 0;
    z.Next = z.Last = browse && n > 0 && pos_ < n - 1;
    z.Add = z.Search = z.OK = z.Abbrechen = browse;
    z.Del = browse && AktuelleAdrNr() > 2;
    z.Post = z.Cancel = Modus == 1 || Modus == 2;
    z.Position = Modus == 1 ? QStringLiteral("...") : QStringLiteral("%1 / %2").arg(RecNo()).arg(n);
    return z;
}
