/*
 * Builds a catalogue as an SQLite file from a folder of JSON definitions, optional language text
 * files and pictures drawn on the way. Build creates the tables in a temporary file, runs one
 * Generator inside a transaction and then puts the result in place of the old file. The Generator
 * turns the definitions into rows, adding derived values such as section properties and weights,
 * and passes them to a Writer, which checks them against the schema. Its steps share profiles,
 * parts, anchors and counters, so their order matters: profiles are read before the fasteners that
 * name them, and the assignment tables come after both. A refused definition or row throws
 * EKolvanti, upon which Build discards the temporary file.
 */
#include "catalogue/KatalogGenerator.h"

#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"
#include "platform/KvError.h"
#include "common/LanguageTextFile.h"
#include "catalogue/ProduktBilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace KatalogGenerator {

namespace {

// Lengths in this code are millimetres, so users of the densities multiply cross-sections in mm²
// by 1e-6 to reach m² before applying them.
constexpr double kStahlDichte = 7850.0;     // kg/m³, rails, rods, clamps
constexpr double kWasserDichte = 1000.0;    // kg/m³

// Throws and does not return, so callers use it as a bare guard and the code below the check may
// rely on the checked condition.
[[noreturn]] void fail(const QString& text)
{
    throw EKolvanti(text.toStdString());
}


// Replaces each "{key}" by its value in a copy of the template: "M{M} x {L}" with M = 10 and L =
// 2000 becomes "M10 x 2000". A placeholder without a value stays in the text. The hash has no
// fixed order, so a value must not itself contain a placeholder.
QString fillTemplate(QString text, const QHash<QString, QString>& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return text;
}

// Gives the shortest form with up to ten significant digits for use in article names: 48.0 becomes
// "48" and 21.3 stays "21.3", with no trailing zeros.
QString num(double v)
{
    return QString::number(v, 'g', 10);
}

// Writes rows into the new catalogue file: one prepared statement per table
// and column set, every value bound.
class Writer {
public:
    // Keeps a reference, so the database must outlive the writer and the statements it has
    // prepared.
    explicit Writer(QSqlDatabase& db) : db_(db) {}

    // Completes, checks and inserts one row. The map is taken by value because defaults are added
    // to it here, and being sorted by key it yields the same column order for the same set of
    // columns.
    void insert(const QString& table, QVariantMap values)
    {
        // The schema decides what may be written: an unknown table name and a table flagged userDb
        // both end the build.
        const KatalogSchema::Tabelle* t = KatalogSchema::FindTabelle(table);
        if (!t || t->userDb)
            fail(QStringLiteral("Unbekannte Katalogtabelle: ") + table);
        // Listed articles are active and offered in every country unless the
        // definition says otherwise.
        for (const KatalogSchema::Spalte& s : t->spalten) {
            // Defaults fill gaps only, so an explicit false in the definition survives.
            if (s.name.startsWith(QStringLiteral("Available_in_")) && !values.contains(s.name))
                values.insert(s.name, true);
            if ((s.name == QStringLiteral("Activ") || s.name == QStringLiteral("Aktiv"))
                && !values.contains(s.name))
                values.insert(s.name, true);
        }
        // "countries" is shorthand and not a column, so take() removes it before the column check
        // below. Listed countries become true and the remaining ones of the 13 false; as this runs
        // after the defaults, it replaces a default set for the same column.
        if (values.contains(QStringLiteral("countries"))) {
            const QStringList letters = values.take(QStringLiteral("countries")).toStringList();
            for (int i = 1; i <= 13; ++i)
                values.insert(KatalogSchema::LandSpalte(i),
                              letters.contains(KatalogSchema::LandBuchstaben(i)));
        }
        // cols and binds are filled in step, so the value at index i belongs to the column at
        // index i and to the i-th placeholder of the statement.
        QStringList cols;
        QVariantList binds;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            bool known = false;
            for (const KatalogSchema::Spalte& s : t->spalten)
                if (s.name == it.key())
                    known = true;
            // A misspelt key in a definition stops the build here with table and column named,
            // instead of the value being dropped silently.
            if (!known)
                fail(QStringLiteral("Tabelle ") + t->name + QStringLiteral(" hat keine Spalte ") + it.key());
            cols << it.key();
            QVariant v = it.value();
            // Booleans are stored as the integers 1 and 0. A null QString, which is what
            // toString() gives for a missing JSON key, would be bound as SQL NULL and is therefore
            // turned into an empty string.
            if (v.typeId() == QMetaType::Bool)
                v = v.toBool() ? 1 : 0;
            else if (v.typeId() == QMetaType::QString && v.toString().isNull())
                v = QStringLiteral("");     // columns are NOT NULL
            binds << v;
        }
        // Rows of one table may carry different column sets, so the cache key joins the table name
        // and the columns, as in "Text_D|Inhalt|TextNr".
        const QString key = t->name + QLatin1Char('|') + cols.join(QLatin1Char('|'));
        auto found = statements_.find(key);
        if (found == statements_.end()) {
            QStringList quoted, marks;
            for (const QString& c : cols) {
                quoted << KvDatabase::QuoteName(c);
                marks << QStringLiteral("?");
            }
            auto q = std::make_unique<QSqlQuery>(db_);
            const QString sql = QStringLiteral("INSERT INTO ") + KvDatabase::QuoteName(t->name) + QStringLiteral(" (")
                              + quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                              + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            // A statement enters the cache only after it was prepared successfully. The message
            // carries the SQL text, since the statement was put together at run time.
            if (!q->prepare(sql))
                fail(QStringLiteral("SQL-Fehler: ") + q->lastError().text() + QLatin1Char('\n') + sql);
            found = statements_.emplace(key, std::move(q)).first;
        }
        QSqlQuery& q = *found->second;
        // A cached statement still holds the values of its previous row. Binding every position
        // again overwrites all of them, so nothing carries over from row to row.
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        // Broken constraints, for instance a duplicate key, surface here and end the build.
        if (!q.exec())
            fail(QStringLiteral("Zeile in ") + t->name + QStringLiteral(" abgelehnt: ") + q.lastError().text());
    }

    // Article text rows of both shipped languages.
    void text(const QString& artNr, int art, const QString& d, const QString& gb)
    {
        // The number is stored together with a kind, because numbers of different kinds may
        // coincide. The callers here pass 1 for articles, 3 for package parts, 4 for families and
        // 5 for pipes; plain rows can name their own kind.
        insert(QStringLiteral("LGArt_D"), {{"ArtNr", artNr}, {"ArtNrArt", art}, {"Text", d}});
        // An article without an English text gets the German one, so both language tables hold a
        // row for it.
        insert(QStringLiteral("LGArt_GB"),
               {{"ArtNr", artNr}, {"ArtNrArt", art}, {"Text", gb.isEmpty() ? d : gb}});
    }

    void clear() { statements_.clear(); }

private:
    QSqlDatabase& db_;
    // Owns the prepared statements under the key built in insert(). They depend on the connection
    // and have to be gone before it is closed and removed.
    std::map<QString, std::unique_ptr<QSqlQuery>> statements_;
};

// The cross-section of a rail profile with its width and height dimension
// lines, as a JPEG picture.
void zeichneProfil(const QString& file, double B, double H, double t, double n, double lippe)
{
    // The margin of 40 pixels on each side leaves 160 for the longer side of the profile; the
    // dimension lines are drawn inside the margin.
    constexpr int size = 240, rand = 40;
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    // One scale serves both directions, so proportions are kept. For B = 40 and H = 20 it is 160 /
    // 40 = 4 pixels per mm, giving x0 = 40 and y0 = (240 + 80) / 2 - 10 = 150. The shift of 10
    // pixels upwards leaves room for the width line below.
    const double scale = (size - 2 * rand) / std::max(B, H);
    const double x0 = (size - B * scale) / 2.0, y0 = (size + H * scale) / 2.0 - 10;
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 158, 166));
    // The parts are measured upwards from the bottom edge while picture rows count downwards, so
    // the top of a part, r.y + r.h, is subtracted from y0. CProfil uses the same parts, which
    // keeps picture and calculated values in agreement.
    for (const Rechteck& r : CProfilTeile(B, H, t, n, lippe))
        p.drawRect(QRectF(x0 + r.x * scale, y0 - (r.y + r.h) * scale, r.w * scale, r.h * scale));
    // Antialiasing is switched on only after the filled parts, because smoothed edges would leave
    // pale seams where two rectangles touch.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 1.2));
    // Draws a line with an open arrowhead at both ends. d is the direction scaled to 6 pixels and
    // q is perpendicular to it with 3 pixels. From (40,168) to (200,168), d is (6,0) and q is
    // (0,3), so the left head runs to (46,171) and (46,165). The two points must differ, since
    // their distance is a divisor.
    auto pfeil = [&p](QPointF a, QPointF b) {
        p.drawLine(a, b);
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * 6.0;
        const QPointF q(-d.y() / 2, d.x() / 2);
        p.drawLine(a, a + d + q);
        p.drawLine(a, a + d - q);
        p.drawLine(b, b - d + q);
        p.drawLine(b, b - d - q);
    };
    // The dimension lines lie 18 pixels below and to the right of the profile. The extension lines
    // start 4 pixels away from the edge and run 4 pixels past the arrow; at the largest scale they
    // still end inside the picture.
    const double yB = y0 + 18, xH = x0 + B * scale + 18;
    p.drawLine(QPointF(x0, y0 + 4), QPointF(x0, yB + 4));
    p.drawLine(QPointF(x0 + B * scale, y0 + 4), QPointF(x0 + B * scale, yB + 4));
    pfeil(QPointF(x0, yB), QPointF(x0 + B * scale, yB));
    p.drawLine(QPointF(x0 + B * scale + 4, y0), QPointF(xH + 4, y0));
    p.drawLine(QPointF(x0 + B * scale + 4, y0 - H * scale), QPointF(xH + 4, y0 - H * scale));
    pfeil(QPointF(xH, y0), QPointF(xH, y0 - H * scale));
    // The painter is finished before its image is saved, so that drawing is complete when the file
    // is written.
    p.end();
    if (!img.save(file, "JPG", 90))
        fail(QStringLiteral("Bild nicht schreibbar: ") + file);
}

// One rail profile as read by schienen(), with lengths in mm. Brackets and rails take their
// section from it, and fasteners and angles that refer to it by name are stored with its B and H.
struct Profil {
    QString name;
    int B = 0, H = 0, Nut = 0;
    double t = 0, lippe = 0;
    // loch is the largest through-hole of rails of this profile and is compared with the anchor
    // thread later. klemm is only passed on to the rail rows.
    int loch = 0, klemm = 0;
    // Screw packages that zuordnungen() enters for connection "F" and connection "K".
    QString setF, setK;
};

struct Teil {   // a rail, bracket or angle, for the generated assignment tables
    QString artNr;
    QString profil;         // own profile (rails and brackets)
    QStringList passend;    // fitted profiles (angles)
    // An anchor fits when its M does not exceed this value. A definition without a through-hole
    // gives 0, which admits no anchor with a positive thread size.
    int loch = 0;
};

// What zuordnungen() needs to know of an anchor. winkel is set for items whose "use" is "winkel";
// the others are stored in the catalogue but get no assignment rows.
struct Anker {
    QString artNr;
    int M = 0;
    bool winkel = false;
};

// Holds everything the build steps hand to one another. Lists and counters grow and are not reset,
// so one object serves for one run().
class Generator {
public:
    // An empty text folder switches off sprachtexte(), and an empty picture folder switches off
    // both the drawings and the Images rows. The writer is borrowed and must live as long as this
    // object.
    Generator(const QString& defs, const QString& texts, const QString& bilder, Writer& w)
        : dir_(defs), texts_(texts), bilder_(bilder), w_(w) {}

    // schienen() must precede befestigung(), which rejects screws for profiles it cannot find.
    // zuordnungen() needs the parts and anchors that those two collect. The sort numbers are
    // handed out in calling order, so moving a step also changes the stored sorting.
    void run()
    {
        grunddaten();
        pakete();
        schienen();
        befestigung();
        rohre();
        schellen();
        daemmung();
        zuordnungen();
        zeilen();
        sprachtexte();
    }

private:
    // A missing file yields an empty object, whose absent arrays make the loops of the calling
    // step run zero times; that part of the catalogue then simply stays empty. A file that exists
    // but cannot be opened or parsed ends the build.
    QJsonObject load(const QString& name)
    {
        const QString path = QDir(dir_).filePath(name);
        QFile f(path);
        if (!f.exists())
            return {};
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Definition nicht lesbar: ") + path);
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
        if (err.error != QJsonParseError::NoError)
            fail(path + QStringLiteral(": ") + err.errorString() + QStringLiteral(" bei Zeichen ")
                 + QString::number(err.offset));
        // Remembered so that later checks on the contents can name the file the faulty definition
        // came from.
        current_ = path;
        return doc.object();
    }

    // Copies the keys of `o` that are columns of `table` (keys in lower case
    // or starting with '_' are definitions, not columns).
    static QVariantMap columns(const QJsonObject& o)
    {
        QVariantMap m;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString k = it.key();
            // "Breite" is taken as a column, whereas "artnr" and "_note" are left out. The steps
            // read such lower-case definitions from the JSON object itself.
            if (k.isEmpty() || k[0].isLower() || k[0] == QLatin1Char('_'))
                continue;
            // Whether the column exists is not decided here; Writer::insert checks it against the
            // table.
            m.insert(k, it.value().toVariant());
        }
        return m;
    }

    // Counts from 1 separately for each family, since a new hash entry starts at 0. Rails,
    // brackets, angles, connectors, screws, threads and clamps draw from the same counters, so
    // positions stay distinct when one family is spread over several tables.
    int nextSort(int family) { return ++sortNr_[family]; }

    // Enters an article in the common list across the product tables. Its sort number runs on over
    // all families in the order of the calls. Pipes and insulation are not entered here by their
    // steps.
    void master(const QString& artNr, int art, int family, int verpStk, int textNr)
    {
        w_.insert(QStringLiteral("MasterArtNo"),
                  {{"ArtNr", artNr}, {"ArtNrArt", art}, {"SortNr", ++masterSort_},
                   {"Produkttext_Nr", textNr}, {"VerpStk", verpStk}, {"Familien_Index", family}});
    }

    // Writes materials, families and the numbered texts that articles refer to through
    // Produkttext_Nr and Montagetext_Nr.
    void grunddaten()
    {
        const QJsonObject o = load(QStringLiteral("grunddaten.json"));
        for (const QJsonValue v : o.value(QStringLiteral("materials")).toArray())
            w_.insert(QStringLiteral("Material"), columns(v.toObject()));
        for (const QJsonValue v : o.value(QStringLiteral("families")).toArray()) {
            const QJsonObject f = v.toObject();
            // The family row holds the columns only; its names go to the article texts under kind
            // 4, with the family index serving as the article number.
            w_.insert(QStringLiteral("Familie"), columns(f));
            w_.text(QString::number(f.value(QStringLiteral("Familien_Index")).toInt()), 4,
                    f.value(QStringLiteral("d")).toString(), f.value(QStringLiteral("gb")).toString());
        }
        for (const QJsonValue v : o.value(QStringLiteral("texts")).toArray()) {
            const QJsonObject t = v.toObject();
            const int nr = t.value(QStringLiteral("TextNr")).toInt();
            // These rows bypass Writer::text, so a missing English text is stored as an empty
            // string and not replaced by the German one.
            w_.insert(QStringLiteral("Text_D"), {{"TextNr", nr}, {"Inhalt", t.value(QStringLiteral("d")).toString()}});
            w_.insert(QStringLiteral("Text_GB"), {{"TextNr", nr}, {"Inhalt", t.value(QStringLiteral("gb")).toString()}});
        }
    }

    // The picture of a small part by its number range (900xx nuts, 901xx
    // washers, 902xx bolts, 903xx square washers, 904xx coupling nuts).
    static ProduktBilder::TBildArt kleinteilArt(const QString& artNr)
    {
        using ProduktBilder::TBildArt;
        // The third character selects the picture: "90213" gives "2", a bolt. A number that is too
        // short or has no digit there converts to 0 and gets the nut like the 900 range.
        switch (artNr.mid(2, 1).toInt()) {
        case 1: return TBildArt::Scheibe;
        case 2: return TBildArt::Sechskantschraube;
        case 3: return TBildArt::Vierkantscheibe;
        case 4: return TBildArt::Muffe;
        default: return TBildArt::Mutter;
        }
    }

    // Reads small parts as arrays [number, German text, English text, pieces per pack] and then
    // the packages made of them. The order of the array elements is fixed, since they are read by
    // position.
    void pakete()
    {
        const QJsonObject o = load(QStringLiteral("pakete.json"));
        const QJsonObject md = o.value(QStringLiteral("master_defaults")).toObject();
        // Without a family in master_defaults the small parts belong to family 3.
        const int fam = md.value(QStringLiteral("Familien_Index")).toInt(3);
        const int textNr = md.value(QStringLiteral("Produkttext_Nr")).toInt();
        for (const QJsonValue v : o.value(QStringLiteral("master")).toArray()) {
            const QJsonArray a = v.toArray();
            const QString artNr = a.at(0).toString();
            master(artNr, 3, fam, a.at(3).toInt(), textNr);
            w_.text(artNr, 3, a.at(1).toString(), a.at(2).toString());
            bilder(artNr, fam, kleinteilArt(artNr));
        }
        for (const QJsonValue v : o.value(QStringLiteral("packages")).toArray()) {
            const QJsonObject p = v.toObject();
            const QString x = p.value(QStringLiteral("ArtNr")).toString();
            // The position restarts for each package, so its contents are numbered 1, 2, 3 in the
            // order of the file.
            int sort = 0;
            // Each entry is [article number, article kind, count]. The kind is needed because a
            // number alone does not say which sort of article is meant.
            for (const QJsonValue c : p.value(QStringLiteral("contents")).toArray()) {
                const QJsonArray a = c.toArray();
                w_.insert(QStringLiteral("ArtNoReference"),
                          {{"ArtNrX", x}, {"NeedArtNrY", a.at(0).toString()}, {"NeedArtNrYArt", a.at(1).toInt()},
                           {"Count", a.at(2).toInt()}, {"SortNr", ++sort}});
            }
        }
    }

    // Reads profiles first, since brackets, angles and connectors in the same file refer to them
    // by name. Rails, brackets and angles are also collected in teile_ for the assignment tables.
    void schienen()
    {
        const QJsonObject o = load(QStringLiteral("schienen.json"));
        for (const QJsonValue v : o.value(QStringLiteral("profiles")).toArray()) {
            const QJsonObject p = v.toObject();
            Profil pr;
            pr.name = p.value(QStringLiteral("Profil")).toString();
            pr.B = p.value(QStringLiteral("Breite")).toInt();
            pr.H = p.value(QStringLiteral("Hoehe")).toInt();
            pr.Nut = p.value(QStringLiteral("Nut")).toInt();
            pr.t = p.value(QStringLiteral("Dicke")).toDouble();
            pr.lippe = p.value(QStringLiteral("Lippe")).toDouble();
            pr.loch = p.value(QStringLiteral("Durchgangsloch_max")).toInt();
            pr.klemm = p.value(QStringLiteral("Klemmdicke")).toInt();
            pr.setF = p.value(QStringLiteral("screwset_F")).toString();
            pr.setK = p.value(QStringLiteral("screwset_K")).toString();
            // Stored under its name before its rails are written. A second entry of the same name
            // would replace the values that later look-ups return.
            profile_.insert(pr.name, pr);
            profileOrder_ << pr.name;

            const QJsonObject r = o.value(QStringLiteral("rails")).toObject();
            for (const QJsonValue lv : r.value(QStringLiteral("lengths")).toArray()) {
                const int L = lv.toInt();
                QVariantMap row = railRow(pr, L);
                // The length enters the article number in whole metres: prefix "41" and 2000 mm
                // give "412". Lengths therefore have to differ in whole metres, as 2000 and 2500
                // would both end in 2.
                const QString artNr = p.value(QStringLiteral("artnr")).toString() + QString::number(L / 1000);
                // a profile may name its own rail family (light, medium, heavy)
                const int fam = p.value(QStringLiteral("Familien_Index"))
                                    .toInt(r.value(QStringLiteral("Familien_Index")).toInt());
                const QString d = fillTemplate(r.value(QStringLiteral("d")).toString(), {{"Profil", pr.name}});
                const QString gb = fillTemplate(r.value(QStringLiteral("gb")).toString(), {{"Profil", pr.name}});
                row.insert("ArtNr", artNr);
                row.insert("Bezeichnung", d);
                row.insert("Familien_Index", fam);
                row.insert("SortNr", nextSort(fam));
                row.insert("Produkttext_Nr", r.value(QStringLiteral("Produkttext_Nr")).toInt());
                row.insert("Montagetext_Nr", r.value(QStringLiteral("Montagetext_Nr")).toInt());
                row.insert("MaterialNr", r.value(QStringLiteral("MaterialNr")).toInt(1));
                row.insert("Verp_Stueck", p.value(QStringLiteral("Verp_Stueck")).toInt());
                row.insert("Verp_verb_bund", p.value(QStringLiteral("Verp_verb_bund")).toInt());
                row.insert("Durchgangsloch_max", pr.loch);
                row.insert("Klemmdicke", pr.klemm);
                w_.insert(QStringLiteral("Montageschiene"), row);
                w_.text(artNr, 1, d, gb);
                master(artNr, 1, fam, row.value("Verp_Stueck").toInt(), row.value("Produkttext_Nr").toInt());
                // One entry per length, because each length is an article of its own and needs its
                // own assignment rows.
                teile_.push_back(Teil{artNr, pr.name, {}, pr.loch});
                bild(pr, artNr, fam);
            }
        }

        // Brackets are rails of a given profile with a fixing added. Values are settled in three
        // layers: the bracket's own columns replace those derived from the profile, and
        // bracket_defaults then fill only what is still missing.
        const QJsonObject bd = o.value(QStringLiteral("bracket_defaults")).toObject();
        for (const QJsonValue v : o.value(QStringLiteral("brackets")).toArray()) {
            const QJsonObject b = v.toObject();
            const QString profName = b.value(QStringLiteral("Profil")).toString();
            // Tested before the look-up, because operator[] on the hash would add an empty profile
            // under the unknown name.
            if (!profile_.contains(profName))
                fail(current_ + QStringLiteral(": Konsole mit unbekanntem Profil ") + profName);
            // The reference stays valid during the loop body because nothing is added to profile_
            // there.
            const Profil& pr = profile_[profName];
            QVariantMap row = railRow(pr, b.value(QStringLiteral("Laenge_mm")).toInt());
            const QVariantMap own = columns(b);
            for (auto it = own.begin(); it != own.end(); ++it)
                row.insert(it.key(), it.value());
            for (auto it = bd.begin(); it != bd.end(); ++it)
                if (!row.contains(it.key()))
                    row.insert(it.key(), it.value().toVariant());
            // Only the two exact words set a flag; any other value leaves both false.
            const QString art = b.value(QStringLiteral("befestigung")).toString();
            row.insert("Befestigung_normal", art == QStringLiteral("normal"));
            row.insert("Befestigung_winkel", art == QStringLiteral("winkel"));
            const QString d = b.value(QStringLiteral("d")).toString();
            const QString artNr = row.value("ArtNr").toString();
            const int fam = row.value("Familien_Index").toInt();
            row.insert("Bezeichnung", d);
            row.insert("SortNr", nextSort(fam));
            w_.insert(QStringLiteral("Montageschiene"), row);
            w_.text(artNr, 1, d, b.value(QStringLiteral("gb")).toString());
            master(artNr, 1, fam, row.value("Verp_Stueck").toInt(), row.value("Produkttext_Nr").toInt());
            // railRow() does not supply a through-hole, so it comes from the bracket itself or
            // from bracket_defaults and not from the profile.
            teile_.push_back(Teil{artNr, pr.name, {}, row.value("Durchgangsloch_max").toInt()});
            bild(pr, artNr, fam);
        }

        // Angles have no profile of their own, so railRow() is not used and their rows carry no
        // section values other than those given in the definition.
        const QJsonObject ad = o.value(QStringLiteral("angle_defaults")).toObject();
        for (const QJsonValue v : o.value(QStringLiteral("angles")).toArray()) {
            const QJsonObject a = v.toObject();
            QVariantMap row = columns(a);
            for (auto it = ad.begin(); it != ad.end(); ++it)
                if (!row.contains(it.key()))
                    row.insert(it.key(), it.value().toVariant());
            const QString art = a.value(QStringLiteral("befestigung")).toString();
            // Set after the defaults were merged, so neither the definition nor angle_defaults can
            // change them. In these rows, Ausfuehrung is 2 for an angle and 3 for a connector,
            // while railRow() starts rails and brackets with 1.
            row.insert("Schiene_ohne_Befestigung", false);
            row.insert("Ausfuehrung", 2);
            row.insert("Befestigung_normal", art == QStringLiteral("normal"));
            row.insert("Befestigung_winkel", art == QStringLiteral("winkel"));
            // Up to three rail profiles, written as width/height column pairs:
            // those the angle fits directly, then the post profiles it
            // connects a beam end to.
            const auto fitting = [&](const char* key, const QString& columns, const QString& how) {
                // Inside this lambda, columns is the prefix of the column names and hides the
                // method of the same name.
                QStringList names;
                for (const QJsonValue pv : a.value(QLatin1String(key)).toArray()) {
                    const QString pn = pv.toString();
                    if (!profile_.contains(pn))
                        fail(current_ + QStringLiteral(": Winkel passt ") + how + QStringLiteral("zu unbekanntem Profil ") + pn);
                    // Tested before the name is added, so three profiles are accepted and a fourth
                    // one ends the build; the table columns are numbered 1 to 3.
                    if (names.size() >= 3)
                        fail(current_ + QStringLiteral(": ein Winkel passt ") + how + QStringLiteral("zu höchstens drei Profilen"));
                    names << pn;
                    // The size after adding gives the column number. A first direct profile of 41
                    // by 21 fills Passend_zu_Breite1 with 41 and Passend_zu_Hoehe1 with 21.
                    const QString n = QString::number(names.size());
                    row.insert(columns + QStringLiteral("Breite") + n, profile_[pn].B);
                    row.insert(columns + QStringLiteral("Hoehe") + n, profile_[pn].H);
                }
                return names;
            };
            const QStringList passend = fitting("passend", QStringLiteral("Passend_zu_"), QString());
            row.insert("Passend_zu_Schienenprofil", passend.join(QStringLiteral(", ")));
            // The names are not kept here: indirect profiles fill their own columns but neither
            // the text list nor the Teil entry, so they create no screw packages.
            fitting("passend_indirekt", QStringLiteral("Passend_zu_Indir_"), QStringLiteral("indirekt "));
            const QString artNr = row.value("ArtNr").toString();
            const int fam = row.value("Familien_Index").toInt();
            const QString d = a.value(QStringLiteral("d")).toString();
            row.insert("Bezeichnung", d);
            row.insert("SortNr", nextSort(fam));
            w_.insert(QStringLiteral("Montageschiene"), row);
            w_.text(artNr, 1, d, a.value(QStringLiteral("gb")).toString());
            master(artNr, 1, fam, row.value("Verp_Stueck").toInt(), row.value("Produkttext_Nr").toInt());
            // An empty own profile marks the entry as an angle, which keeps zuordnungen() from
            // treating it as a rail.
            teile_.push_back(Teil{artNr, {}, passend, row.value("Durchgangsloch_max").toInt()});
            bilder(artNr, fam, fam == 32 ? ProduktBilder::TBildArt::Fussplatte : ProduktBilder::TBildArt::Winkel);
        }

        // Connectors: flat connectors and ceiling connections. They fit
        // profiles by name only and take no part in the choice of angles.
        const QJsonObject cd = o.value(QStringLiteral("angle_defaults")).toObject();
        // Connectors share angle_defaults with the angles. They are not added to teile_, so no
        // screw or anchor packages are generated for them, and the limit of three profiles does
        // not apply.
        for (const QJsonValue v : o.value(QStringLiteral("connectors")).toArray()) {
            const QJsonObject a = v.toObject();
            QVariantMap row = columns(a);
            for (auto it = cd.begin(); it != cd.end(); ++it)
                if (!row.contains(it.key()))
                    row.insert(it.key(), it.value().toVariant());
            QStringList passend;
            for (const QJsonValue pv : a.value(QStringLiteral("passend")).toArray()) {
                // The names are stored as text only, yet they must still exist as profiles so that
                // a misspelling does not reach the catalogue.
                if (!profile_.contains(pv.toString()))
                    fail(current_ + QStringLiteral(": Verbinder passt zu unbekanntem Profil ") + pv.toString());
                passend << pv.toString();
            }
            row.insert("Schiene_ohne_Befestigung", false);
            row.insert("Befestigung_normal", false);
            row.insert("Befestigung_winkel", false);
            row.insert("Ausfuehrung", 3);
            row.insert("Passend_zu_Schienenprofil", passend.join(QStringLiteral(", ")));
            const QString artNr = row.value("ArtNr").toString();
            const int fam = row.value("Familien_Index").toInt();
            const QString d = a.value(QStringLiteral("d")).toString();
            row.insert("Bezeichnung", d);
            row.insert("SortNr", nextSort(fam));
            w_.insert(QStringLiteral("Montageschiene"), row);
            w_.text(artNr, 1, d, a.value(QStringLiteral("gb")).toString());
            master(artNr, 1, fam, row.value("Verp_Stueck").toInt(), row.value("Produkttext_Nr").toInt());
            bilder(artNr, fam,
                   fam == 33 ? ProduktBilder::TBildArt::Deckenanschluss : ProduktBilder::TBildArt::Flachverbinder);
        }
    }

    // The profile picture as main and dimension picture of a rail or bracket.
    void bild(const Profil& p, const QString& artNr, int family)
    {
        // Without a picture folder no rows are written either, so the Images table does not refer
        // to files that this build did not produce.
        if (bilder_.isEmpty())
            return;
        // The file name is made of width and height, so all lengths and brackets of a profile use
        // one file. Profiles equal in both dimensions share the picture that was drawn first.
        const QString name = QStringLiteral("Profil_%1-%2.jpg").arg(p.B).arg(p.H);
        if (!gezeichnet_.contains(name)) {
            QDir().mkpath(bilder_);
            zeichneProfil(QDir(bilder_).filePath(name), p.B, p.H, p.t, p.Nut, p.lippe);
            gezeichnet_ << name;
        }
        // The drawing already shows its dimensions, so the same file serves as main picture (0)
        // and dimension picture (2).
        for (int typ : {0, 2})
            w_.insert(QStringLiteral("Images"), {{"Haupt_Bild_Nr", artNr}, {"Bild_Typ", typ}, {"Bild_Index", 1},
                                                 {"Dateiname", name}, {"Familien_Index", family}});
    }

    // Draws a picture once per build.
    void zeichne(ProduktBilder::TBildArt art, bool masse)
    {
        // The file name is the key in gezeichnet_, which bild() uses as well. The plain and the
        // dimensioned version have to differ in name to be drawn separately.
        const QString name = ProduktBilder::Dateiname(art, masse);
        if (gezeichnet_.contains(name))
            return;
        QDir().mkpath(bilder_);
        ProduktBilder::Zeichne(art, masse, QDir(bilder_).filePath(name));
        gezeichnet_ << name;
    }

    // The main picture (kind 0) and the dimension picture (kind 2) of an
    // article, and for clamps the mounting picture (kind 1).
    void bilder(const QString& artNr, int family, ProduktBilder::TBildArt art, bool montage = false)
    {
        // This test also covers zeichne(), which writes into the folder without checking it.
        if (bilder_.isEmpty())
            return;
        zeichne(art, false);
        zeichne(art, true);
        w_.insert(QStringLiteral("Images"), {{"Haupt_Bild_Nr", artNr}, {"Bild_Typ", 0}, {"Bild_Index", 1},
                                             {"Dateiname", ProduktBilder::Dateiname(art, false)},
                                             {"Familien_Index", family}});
        w_.insert(QStringLiteral("Images"), {{"Haupt_Bild_Nr", artNr}, {"Bild_Typ", 2}, {"Bild_Index", 1},
                                             {"Dateiname", ProduktBilder::Dateiname(art, true)},
                                             {"Familien_Index", family}});
        if (montage) {
            zeichne(ProduktBilder::TBildArt::MontageSchelle, false);
            w_.insert(QStringLiteral("Images"),
                      {{"Haupt_Bild_Nr", artNr}, {"Bild_Typ", 1}, {"Bild_Index", 1},
                       {"Dateiname", ProduktBilder::Dateiname(ProduktBilder::TBildArt::MontageSchelle, false)},
                       {"Familien_Index", family}});
        }
    }

    // A rail or bracket row with everything that follows from the profile.
    QVariantMap railRow(const Profil& p, int L)
    {
        // All section values derive from this one call. The weight is that of the whole piece:
        // 352.5 mm² and 2000 mm give 352.5e-6 * 7850 * 2 = 5.53 kg. The callers add article
        // number, names, family and sort number.
        const Querschnitt q = CProfil(p.B, p.H, p.t, p.Nut, p.lippe);
        QVariantMap row;
        row.insert("Schiene_ohne_Befestigung", true);
        row.insert("Befestigung_winkel", false);
        row.insert("Befestigung_normal", false);
        row.insert("Ausfuehrung", 1);
        row.insert("Laenge_mm", L);
        row.insert("Breite", p.B);
        row.insert("Hoehe", p.H);
        row.insert("Nut", p.Nut);
        row.insert("Dicke", p.t);
        row.insert("Profil", p.name);
        // weight of one catalogue length
        row.insert("Eigengewicht_m", q.A * 1e-6 * kStahlDichte * L / 1000.0);
        row.insert("Flaeche_A", q.A);
        row.insert("Traegheitsmoment_Y", q.Iy);
        row.insert("Traegheitsmoment_Z", q.Iz);
        row.insert("Widerstandsmoment_Y", q.Wy);
        row.insert("Widerstandsmoment_Z", q.Wz);
        row.insert("EY1", q.EY1);
        row.insert("EY2", q.EY2);
        row.insert("EZ1", q.EZ1);
        row.insert("EZ2", q.EZ2);
        return row;
    }

    // Writes claws, screws, threaded rods, pins and anchors. Profiles must be loaded, as
    // schraube() resolves their names.
    void befestigung()
    {
        const QJsonObject o = load(QStringLiteral("befestigung.json"));
        const QJsonObject cd = o.value(QStringLiteral("claw_defaults")).toObject();
        for (const QJsonValue v : o.value(QStringLiteral("claws")).toArray()) {
            const QJsonObject c = v.toObject();
            QVariantMap row = columns(c);
            for (auto it = cd.begin(); it != cd.end(); ++it)
                if (!row.contains(it.key()))
                    row.insert(it.key(), it.value().toVariant());
            // The table name also tells schraube() whether it handles a claw or a clamp screw.
            schraube(c, row, QStringLiteral("SchraubeGewindestab"));
        }
        const QJsonObject sd = o.value(QStringLiteral("screw_defaults")).toObject();
        for (const QJsonValue v : o.value(QStringLiteral("screws")).toArray()) {
            const QJsonObject c = v.toObject();
            QVariantMap row = columns(c);
            for (auto it = sd.begin(); it != sd.end(); ++it)
                if (!row.contains(it.key()))
                    row.insert(it.key(), it.value().toVariant());
            schraube(c, row, QStringLiteral("SchraubeSchelle"));
        }

        const QJsonObject rods = o.value(QStringLiteral("rods")).toObject();
        for (const QJsonValue tv : rods.value(QStringLiteral("threads")).toArray()) {
            const QJsonObject t = tv.toObject();
            const int M = t.value(QStringLiteral("M")).toInt();
            const double As = t.value(QStringLiteral("As")).toDouble();
            for (const QJsonValue lv : rods.value(QStringLiteral("lengths")).toArray()) {
                const int L = lv.toInt();
                // Composed of "77", the thread in two digits and the length in whole metres: M 8
                // with 2000 mm gives "77082". The padding keeps M 8 and M 10 at the same number of
                // digits.
                const QString artNr = QStringLiteral("77%1%2").arg(M, 2, 10, QLatin1Char('0')).arg(L / 1000);
                const QHash<QString, QString> vals{{"M", QString::number(M)}, {"L", QString::number(L)}};
                gewinde(rods, artNr, M, L, As, false, t.value(QStringLiteral("anchor_package")).toString(),
                        t.value(QStringLiteral("Verpackung_pro_Stueck")).toInt(),
                        fillTemplate(rods.value(QStringLiteral("d")).toString(), vals),
                        fillTemplate(rods.value(QStringLiteral("gb")).toString(), vals));
            }
        }
        const QJsonObject pins = o.value(QStringLiteral("pins")).toObject();
        for (const QJsonValue iv : pins.value(QStringLiteral("items")).toArray()) {
            // A pin is an array [number, M, length, stress cross-section]. Unlike a rod it brings
            // its own article number, and the empty anchor package below is stored as an empty
            // string.
            const QJsonArray a = iv.toArray();
            const int M = a.at(1).toInt(), L = a.at(2).toInt();
            const QHash<QString, QString> vals{{"M", QString::number(M)}, {"L", QString::number(L)}};
            gewinde(pins, a.at(0).toString(), M, L, a.at(3).toDouble(), true, QString(),
                    pins.value(QStringLiteral("Verpackung_pro_Stueck")).toInt(),
                    fillTemplate(pins.value(QStringLiteral("d")).toString(), vals),
                    fillTemplate(pins.value(QStringLiteral("gb")).toString(), vals));
        }

        const QJsonObject an = o.value(QStringLiteral("anchors")).toObject();
        // The concrete values apply to all anchors of the file and have fallbacks of 25 and 7.7,
        // so they may be left out.
        const double fck = an.value(QStringLiteral("concrete_fck")).toDouble(25);
        const double k1 = an.value(QStringLiteral("k1_cracked")).toDouble(7.7);
        const QJsonObject railPk = an.value(QStringLiteral("rail_packages")).toObject();
        int sort = 0;
        for (const QJsonValue v : an.value(QStringLiteral("items")).toArray()) {
            const QJsonObject a = v.toObject();
            const int M = a.value(QStringLiteral("M")).toInt();
            const double As = a.value(QStringLiteral("As")).toDouble();
            const double fuk = a.value(QStringLiteral("fuk")).toDouble();
            // fyk is a divisor in both partial factors below, so each anchor has to state it.
            const double fyk = a.value(QStringLiteral("fyk")).toDouble();
            const double hef = a.value(QStringLiteral("H_eff_mm")).toDouble();
            const bool winkel = a.value(QStringLiteral("use")).toString() == QStringLiteral("winkel");
            const QString artNr = a.value(QStringLiteral("ArtNr")).toString();
            const QString d = a.value(QStringLiteral("d")).toString();
            // Forces are converted from N to kN by the divisor 1000. With As = 58, fuk = 800, fyk
            // = 640 and hef = 64: N_Rks_kN = 46.4, V_Rks_kN is half of it, 23.2, Gamma_Ms_N = 1.2
            // * 800 / 640 = 1.5 and Gamma_Ms_Q = 1.25. N0_Rkc_kN = 7.7 * 5 * 512 / 1000 = 19.71,
            // and K is 2 because hef is not below 60.
            w_.insert(QStringLiteral("Anker"),
                      {{"ArtNr", artNr}, {"Bezeichnung", d}, {"SortNr", ++sort},
                       {"Anschlussgewinde", M}, {"Nutzlaenge", a.value(QStringLiteral("Nutzlaenge")).toInt()},
                       {"N_Rks_kN", As * fuk / 1000.0}, {"Gamma_Ms_N", 1.2 * fuk / fyk},
                       {"N_Rkp_kN", a.value(QStringLiteral("N_Rkp_kN")).toDouble()},
                       {"Gamma_Mp", an.value(QStringLiteral("Gamma_Mp")).toDouble(1.5)},
                       {"N0_Rkc_kN", k1 * std::sqrt(fck) * std::pow(hef, 1.5) / 1000.0},
                       {"Gamma_Mc", an.value(QStringLiteral("Gamma_Mc")).toDouble(1.5)},
                       {"S_min_mm", a.value(QStringLiteral("S_min_mm")).toDouble()}, {"H_eff_mm", hef},
                       {"V_Rks_kN", 0.5 * As * fuk / 1000.0}, {"Gamma_Ms_Q", fuk / fyk},
                       {"K", hef < 60 ? 1.0 : 2.0},
                       {"Gamma_Mcp", an.value(QStringLiteral("Gamma_Mcp")).toDouble(1.5)},
                       {"Winkelbefestigung", winkel}, {"Gewindebefestigung", !winkel}});
            w_.text(artNr, 1, d, a.value(QStringLiteral("gb")).toString());
            // Anchors are listed with family 0, one piece per pack and no product text.
            master(artNr, 1, 0, 1, 0);
            bilder(artNr, 0, winkel ? ProduktBilder::TBildArt::Bolzenanker : ProduktBilder::TBildArt::Deckenanker);
            anker_.push_back(Anker{artNr, M, winkel});
        }
        // The JSON keys are thread sizes written as text, so "10" becomes 10. A thread without an
        // entry gets no anchor package rows.
        for (auto it = railPk.begin(); it != railPk.end(); ++it)
            ankerPaket_.insert(it.key().toInt(), it.value().toString());
    }

    // Writes a screw or claw with the profiles and threads it fits. row holds the merged columns,
    // while c is still needed for the lower-case definitions that columns() leaves out: texts,
    // profiles and threads.
    void schraube(const QJsonObject& c, QVariantMap row, const QString& threadTable)
    {
        const QString artNr = row.value("ArtNr").toString();
        const int fam = row.value("Familien_Index").toInt();
        row.insert("Bezeichnung", c.value(QStringLiteral("d")).toString());
        row.insert("SortNr", nextSort(fam));
        w_.insert(QStringLiteral("Schrauben"), row);
        w_.text(artNr, 1, c.value(QStringLiteral("d")).toString(), c.value(QStringLiteral("gb")).toString());
        master(artNr, 1, fam, row.value("Verp_Stueck").toInt(), row.value("Produkttext_Nr").toInt());
        bilder(artNr, fam, ProduktBilder::SchraubenArt(fam));
        // Each entry is [profile name, permitted tension in N]. The assignment is stored by width
        // and height, so the name is resolved here and must be known.
        for (const QJsonValue pv : c.value(QStringLiteral("profiles")).toArray()) {
            const QJsonArray a = pv.toArray();
            const QString pn = a.at(0).toString();
            if (!profile_.contains(pn))
                fail(current_ + QStringLiteral(": Schraube ") + artNr + QStringLiteral(" mit unbekanntem Profil ") + pn);
            w_.insert(QStringLiteral("SchraubeSchiene"),
                      {{"ArtNrSchraube", artNr}, {"Passend_zu_Breite", profile_[pn].B},
                       {"Passend_zu_Hoehe", profile_[pn].H}, {"Zul_Zuglast_N", a.at(1).toDouble()}});
        }
        const bool claw = threadTable == QStringLiteral("SchraubeGewindestab");
        for (const QJsonValue tv : c.value(QStringLiteral("threads")).toArray()) {
            const QJsonArray a = tv.toArray();
            // Claws are numbered from 1 and screws from 101, each with its own counter that runs
            // on across all articles.
            QVariantMap t{{"Nr", claw ? ++clawNr_ : ++screwNr_}, {"ArtNrSchraube", artNr},
                          {"Gewinde_M", a.at(0).toInt()}, {"Gewinde_Z", 0.0},
                          {"ScrewPackage", a.at(1).toString()}};
            // Only a claw thread has a third element, its permitted load in kN; the screw table
            // receives no such column.
            if (claw)
                t.insert("Zul_Last_kN", a.at(2).toDouble());
            w_.insert(threadTable, t);
        }
    }

    // Common to rods and pins. pin sets the PassArtikel flag and selects the picture; the
    // remaining differences come from the defs object and the arguments.
    void gewinde(const QJsonObject& defs, const QString& artNr, int M, int L, double As, bool pin,
                 const QString& anchorPackage, int verp, const QString& d, const QString& gb)
    {
        const int fam = defs.value(QStringLiteral("Familien_Index")).toInt();
        const int textNr = defs.value(QStringLiteral("Produkttext_Nr")).toInt();
        // The weight treats the piece as a steel bar with the stress cross-section: 58 mm² and
        // 1000 mm give 58e-6 * 7850 * 1 = 0.455 kg. The inch size is 0 because all threads here
        // are metric.
        w_.insert(QStringLiteral("Gewinde"),
                  {{"ArtNr", artNr}, {"Produkttext_Nr", textNr},
                   {"Montagetext_Nr", defs.value(QStringLiteral("Montagetext_Nr")).toInt()},
                   {"Bezeichnung", d}, {"Familien_Index", fam}, {"SortNr", nextSort(fam)},
                   {"MaterialNr", defs.value(QStringLiteral("MaterialNr")).toInt(1)}, {"PassArtikel", pin},
                   {"Laenge_mm", L}, {"D_Gewinde_M", M}, {"D_Gewinde_Zoll", 0.0},
                   // weight of one piece from the stress cross-section
                   {"Eigengewicht", As * 1e-6 * kStahlDichte * L / 1000.0},
                   {"Verpackung_pro_Stueck", verp}, {"ScrewPackageAnchor", anchorPackage},
                   {"Spannungsquerschnitt", As}});
        w_.text(artNr, 1, d, gb);
        master(artNr, 1, fam, verp, textNr);
        bilder(artNr, fam, pin ? ProduktBilder::TBildArt::Gewindestift : ProduktBilder::TBildArt::Gewindestange);
    }

    // Writes the pipes of every maker. A size is an array [nominal width, inches, outer diameter,
    // wall thickness, support span], and the weights are calculated from it.
    void rohre()
    {
        const QJsonObject o = load(QStringLiteral("rohre.json"));
        const QJsonObject dens = o.value(QStringLiteral("densities")).toObject();
        int sort = 0;
        for (const QJsonValue mv : o.value(QStringLiteral("makers")).toArray()) {
            const QJsonObject m = mv.toObject();
            const QString material = m.value(QStringLiteral("material")).toString();
            // Without this test a misspelt material would yield density 0 and weightless pipes.
            if (!dens.contains(material))
                fail(current_ + QStringLiteral(": keine Dichte für ") + material);
            const double rho = dens.value(material).toDouble();
            // The maker's number is the base and is raised before use, so 1000 gives 1001 for the
            // first size. The bases of two makers must lie further apart than the number of sizes,
            // or article numbers collide.
            int artNr = m.value(QStringLiteral("artnr")).toInt();
            for (const QJsonValue sv : m.value(QStringLiteral("sizes")).toArray()) {
                const QJsonArray a = sv.toArray();
                const double da = a.at(2).toDouble(), s = a.at(3).toDouble();
                ++artNr;
                w_.insert(QStringLiteral("Rohre"),
                          {{"ArtNr", artNr}, {"Hersteller", m.value(QStringLiteral("Hersteller")).toString()},
                           {"SortNr", ++sort}, {"Nennweite_DN", a.at(0).toInt()},
                           {"Nennweite_Zoll", a.at(1).toDouble()}, {"Aussendurchmesser_mm", da},
                           {"Innendurchmesser_mm", da - 2 * s}, {"Wandstaerke_mm", s},
                           {"Rohrgewicht_leer_kg_m", RohrgewichtLeer(da, s, rho)},
                           {"Rohrgewicht_voll_kg_m", RohrgewichtVoll(da, s, rho)},
                           {"Stuetzeweite_Katalog_m", a.at(4).toDouble()}});
                // All sizes of a maker carry the same text, stored per article under kind 5.
                w_.text(QString::number(artNr), 5, m.value(QStringLiteral("d")).toString(),
                        m.value(QStringLiteral("gb")).toString());
                // Copper and steel have their own pictures; any other material is shown as a
                // plastic pipe.
                bilder(QString::number(artNr), 0,
                       material == QStringLiteral("Kupfer")  ? ProduktBilder::TBildArt::RohrKupfer
                       : material == QStringLiteral("Stahl") ? ProduktBilder::TBildArt::RohrStahl
                                                             : ProduktBilder::TBildArt::RohrKunststoff);
            }
        }
    }

    // Writes the pipe clamps. A size is an array [smallest diameter, largest diameter, first
    // thread, second thread, nominal width, inches, load]; everything else is common to the
    // family.
    void schellen()
    {
        const QJsonObject o = load(QStringLiteral("schellen.json"));
        for (const QJsonValue fv : o.value(QStringLiteral("families")).toArray()) {
            const QJsonObject f = fv.toObject();
            const QVariantMap common = columns(f);
            const int fam = f.value(QStringLiteral("Familien_Index")).toInt();
            const double b = f.value(QStringLiteral("Breite")).toDouble();
            const double s = f.value(QStringLiteral("Staerke")).toDouble();
            const double insert = f.value(QStringLiteral("insert_kg")).toDouble();
            // Restarts with each family and forms the last two digits of the article number:
            // prefix "31" and the third size give "3103". The order of the sizes in the file thus
            // determines their numbers.
            int n = 0;
            for (const QJsonValue sv : f.value(QStringLiteral("sizes")).toArray()) {
                const QJsonArray a = sv.toArray();
                const double dmin = a.at(0).toDouble(), dmax = a.at(1).toDouble();
                const QString artNr = f.value(QStringLiteral("artnr")).toString()
                                    + QStringLiteral("%1").arg(++n, 2, 10, QLatin1Char('0'));
                const QHash<QString, QString> vals{{"min", num(dmin)}, {"max", num(dmax)}};
                const QString d = fillTemplate(f.value(QStringLiteral("d")).toString(), vals);
                // A fresh copy per size, so values set for one clamp do not reach the next.
                QVariantMap row = common;
                row.insert("ArtNr", artNr);
                row.insert("Bezeichnung", d);
                row.insert("SortNr", nextSort(fam));
                row.insert("I_Rohrdurchmesser_min", dmin);
                row.insert("I_Rohrdurchmesser_max", dmax);
                row.insert("D_Spannbereich_min", dmin);
                row.insert("D_Spannbereich_max", dmax);
                row.insert("Anschlussgewinde1_M", a.at(2).toInt());
                row.insert("Anschlussgewinde2_M", a.at(3).toInt());
                row.insert("NW_Rohr_mm", a.at(4).toInt());
                row.insert("Nenngroesse_Zoll", a.at(5).toDouble());
                row.insert("Nutzlast_zentr_Zug", a.at(6).toDouble());
                // The band adds its thickness on both sides. The weight below takes the band at
                // its mean diameter: b = 20, s = 2 and dmax = 48 give a length of pi * 50 + 60 =
                // 217.1 mm and 7850 * 20 * 2 * 217.1 * 1e-9 = 0.068 kg, to which the insert and
                // 0.01 kg are added.
                row.insert("Aeusserer_Rohrdurchm_mm", dmax + 2 * s);
                // band (two tabs of 30 mm), insert and the welded nut of 10 g
                row.insert("Eigengewicht",
                           kStahlDichte * b * s * (std::numbers::pi * (dmax + s) + 60.0) * 1e-9 + insert + 0.01);
                w_.insert(QStringLiteral("Schelle"), row);
                w_.text(artNr, 1, d, fillTemplate(f.value(QStringLiteral("gb")).toString(), vals));
                master(artNr, 1, fam, row.value("Verpackung_Stueck").toInt(), row.value("Produkttext_Nr").toInt());
                // The last argument requests the mounting picture as well, which the other steps
                // leave out.
                bilder(artNr, fam, ProduktBilder::SchellenArt(fam), true);
            }
        }
    }

    // Writes the insulation. Every range [smallest, largest inner diameter, list of thicknesses]
    // of a series becomes an article of its own.
    void daemmung()
    {
        const QJsonObject o = load(QStringLiteral("daemmung.json"));
        // Both counters run on over all series. Restarting them per series would give several
        // articles the same number and mix up their thicknesses.
        int artNr = 0, serie = 0;
        for (const QJsonValue sv : o.value(QStringLiteral("series")).toArray()) {
            const QJsonObject s = sv.toObject();
            const QVariantMap common = columns(s);
            for (const QJsonValue rv : s.value(QStringLiteral("ranges")).toArray()) {
                const QJsonArray r = rv.toArray();
                QVariantMap row = common;
                row.insert("ArtNr", ++artNr);
                row.insert("Innendurchmesser_min", r.at(0).toDouble());
                row.insert("Innendurchmesser_max", r.at(1).toDouble());
                row.insert("Dicke_SerieNr", ++serie);
                // The minimum density is not a separate definition but a copy of the density of
                // the series.
                row.insert("Mindestrohdichte", common.value("Dichte_kg_m3"));
                w_.insert(QStringLiteral("Daemmung"), row);
                const QString stoff = common.value("Material").toString();
                bilder(QString::number(artNr), 0,
                       stoff == QStringLiteral("Mineralwolle") ? ProduktBilder::TBildArt::DaemmungMineral
                       : stoff == QStringLiteral("Elastomer")  ? ProduktBilder::TBildArt::DaemmungElastomer
                                                               : ProduktBilder::TBildArt::DaemmungPE);
                // The thicknesses hang on the serial number just assigned, one row each, so a
                // range may have any number of them.
                for (const QJsonValue dv : r.at(2).toArray())
                    w_.insert(QStringLiteral("DaemmungDicke"), {{"SerieNr", serie}, {"Daemmdicke", dv.toInt()}});
            }
        }
    }

    // Screw packages of every rail with every angle that fits it, and the
    // anchor packages of every rail, bracket and angle with every anchor that
    // fits its through-hole.
    void zuordnungen()
    {
        // The outer loop takes entries with a profile of their own, which means brackets as well
        // as rails. Two such articles of one profile and three angles that fit it give 2 * 3 * 2 =
        // 12 rows.
        for (const Teil& rail : teile_) {
            if (rail.profil.isEmpty())
                continue;
            const Profil& pr = profile_[rail.profil];
            for (const Teil& angle : teile_) {
                // Rails and brackets have an empty passend list, so only angles pass this test.
                if (!angle.passend.contains(rail.profil))
                    continue;
                w_.insert(QStringLiteral("ScrewPackage"), {{"ArtNr", pr.setF}, {"ArtNrSchiene", rail.artNr},
                                                           {"ArtNrWinkel", angle.artNr}, {"Anschluss", "F"}});
                w_.insert(QStringLiteral("ScrewPackage"), {{"ArtNr", pr.setK}, {"ArtNrSchiene", rail.artNr},
                                                           {"ArtNrWinkel", angle.artNr}, {"Anschluss", "K"}});
            }
        }
        for (const Teil& teil : teile_) {
            for (const Anker& a : anker_) {
                // Three conditions must hold: the anchor is meant for angle fastening, its thread
                // goes through the hole and a package exists for the thread. A hole of 13 accepts
                // M 10 and M 12 but not M 16.
                if (!a.winkel || a.M > teil.loch || !ankerPaket_.contains(a.M))
                    continue;
                w_.insert(QStringLiteral("AnkerPackage"), {{"ArtNrScrewPackage", ankerPaket_.value(a.M)},
                                                           {"ArtNrSchieneWinkel", teil.artNr},
                                                           {"ArtNrAnker", a.artNr}});
            }
        }
    }

    // Plain rows, table by table: {"rows": {"Table": [{column: value}]}}.
    // "_d" and "_gb" add the article texts of the row's ArtNr.
    void zeilen()
    {
        // Takes rows that need no calculation. Only keys starting with '_' are left out here, so a
        // lower-case key does reach Writer::insert, which expands "countries" and rejects other
        // names the table lacks.
        const QJsonObject o = load(QStringLiteral("zeilen.json"));
        const QJsonObject rows = o.value(QStringLiteral("rows")).toObject();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            for (const QJsonValue v : it.value().toArray()) {
                const QJsonObject r = v.toObject();
                QVariantMap m;
                for (auto c = r.begin(); c != r.end(); ++c)
                    if (!c.key().startsWith(QLatin1Char('_')))
                        m.insert(c.key(), c.value().toVariant());
                w_.insert(it.key(), m);
                // The article number may be a number or a string in the file, hence the detour
                // through QVariant; toString() on a JSON number would give an empty text.
                if (r.contains(QStringLiteral("_d")))
                    w_.text(r.value(QStringLiteral("ArtNr")).toVariant().toString(), r.value(QStringLiteral("_art")).toInt(1),
                            r.value(QStringLiteral("_d")).toString(), r.value(QStringLiteral("_gb")).toString());
            }
        }
    }

    // LG01_<language> from <texts>/LG01_<language>.txt (format: see
    // LanguageTextFile.h); a file with refused lines fails the build.
    void sprachtexte()
    {
        // Language texts are optional twice over: an empty folder name skips them all, and a
        // language without a file is passed over.
        if (texts_.isEmpty())
            return;
        for (const QString& sfx : KatalogSchema::AusgelieferteSprachen()) {
            const QString path = QDir(texts_).filePath(QStringLiteral("LG01_") + sfx + QStringLiteral(".txt"));
            if (!QFileInfo::exists(path))
                continue;
            const LanguageTextFile file = ReadLanguageTextFile(path);
            // Checked before the first row is written, with all complaints of the file joined into
            // one message.
            if (!file.ok())
                fail(path + QStringLiteral(": ") + file.errors.join(QStringLiteral("; ")));
            for (const auto& [nr, text] : file.texts)
                w_.insert(QStringLiteral("LG01_") + sfx, {{"Nr", nr}, {"Text", text}});
        }
    }

    // current_ is the path of the definition file parsed last and is used in error messages only.
    QString dir_, texts_, bilder_, current_;
    Writer& w_;
    QHash<QString, Profil> profile_;
    QStringList profileOrder_;
    std::vector<Teil> teile_;
    std::vector<Anker> anker_;
    QHash<int, QString> ankerPaket_;
    // Names of the pictures drawn so far, filled by bild() and zeichne().
    QStringList gezeichnet_;
    QHash<int, int> sortNr_;
    int masterSort_ = 0;
    int clawNr_ = 0;
    int screwNr_ = 100;
};

} // namespace

// Splits the C profile into rectangles that touch but do not overlap, so their areas can be added
// up. The origin is the lower left corner and the slot is at the top. With n below B - 2t there
// are flanges, and with lippe above t there are also lips.
std::vector<Rechteck> CProfilTeile(double B, double H, double t, double n, double lippe)
{
    std::vector<Rechteck> parts;
    parts.push_back({0, 0, B, t});                 // web (bottom)
    parts.push_back({0, t, t, H - t});             // side walls
    parts.push_back({B - t, t, t, H - t});
    // Width of one flange, from the inside of the wall to the slot: B = 41, n = 22 and t = 2.5
    // give 9.5 - 2.5 = 7. A slot as wide as the inside leaves no flange.
    const double lip = (B - n) / 2.0 - t;          // top flanges up to the slot
    if (lip > 0) {
        parts.push_back({t, H - t, lip, t});
        parts.push_back({B - t - lip, H - t, lip, t});
    }
    // lippe is measured from the top edge and includes the flange thickness, so only lippe - t
    // hangs below it. With H = 41, t = 2.5 and lippe = 7 each lip covers the heights 34 to 38.5,
    // its inner face flush with the slot.
    if (lippe > t) {                               // lips turned in, hanging down at the slot
        parts.push_back({(B - n) / 2.0 - t, H - lippe, t, lippe - t});
        parts.push_back({B - (B - n) / 2.0, H - lippe, t, lippe - t});
    }
    return parts;
}

// Adds up area, centroid and moments of inertia over the rectangles of CProfilTeile, with inputs
// in mm. The profile needs a positive area, since the centroid is found by dividing by it.
Querschnitt CProfil(double B, double H, double t, double n, double lippe)
{
    const std::vector<Rechteck> parts = CProfilTeile(B, H, t, n, lippe);
    Querschnitt q;
    double sy = 0;
    for (const Rechteck& r : parts) {
        q.A += r.w * r.h;
        sy += r.w * r.h * (r.y + r.h / 2.0);
    }
    // ys is the height of the centroid above the web. For B = H = 41, t = 2.5, n = 22 and lippe =
    // 7 the area is 352.5 mm² and ys = 6521.9 / 352.5 = 18.5 mm. Sideways the profile is
    // symmetric, so the centre is B / 2.
    const double ys = sy / q.A, zs = B / 2.0;
    for (const Rechteck& r : parts) {
        const double a = r.w * r.h;
        const double dy = r.y + r.h / 2.0 - ys, dz = r.x + r.w / 2.0 - zs;
        // Each part contributes its own moment of inertia plus area times squared distance to the
        // common centroid. This needs ys, hence the second pass over the parts.
        q.Iy += r.w * r.h * r.h * r.h / 12.0 + a * dy * dy;
        q.Iz += r.h * r.w * r.w * r.w / 12.0 + a * dz * dz;
    }
    q.EY1 = ys;
    q.EY2 = H - ys;
    q.EZ1 = q.EZ2 = zs;
    // The edge further from the centroid governs and gives the smaller section modulus. In the
    // example the distances are 18.5 and 22.5 mm, so Iy is divided by 22.5.
    q.Wy = q.Iy / std::max(q.EY1, q.EY2);
    q.Wz = q.Iz / zs;
    return q;
}

// Weight of the empty pipe in kg per metre, from the ring area in mm² and the density in kg/m³.
// For da = 60, s = 5 and 7850: di = 50, area 863.9 mm², result 6.78 kg/m.
double RohrgewichtLeer(double da, double s, double dichte)
{
    const double di = da - 2 * s;
    return dichte * std::numbers::pi / 4.0 * (da * da - di * di) * 1e-6;
}

// Adds the water that fills the bore to the empty weight. In the same example the bore of 50 mm
// holds 1.96 kg per metre, which gives 8.75 kg/m.
double RohrgewichtVoll(double da, double s, double dichte)
{
    const double di = da - 2 * s;
    return RohrgewichtLeer(da, s, dichte) + kWasserDichte * std::numbers::pi / 4.0 * di * di * 1e-6;
}

// Works on a neighbouring ".tmp" file, so an existing catalogue stays as it is until the new one
// is complete. Pictures go straight to their folder and are not taken back when the build fails.
void Build(const QString& definitionsDir, const QString& textsDir, const QString& dbFile, const QString& bilderDir)
{
    if (!QFileInfo(definitionsDir).isDir())
        fail(QStringLiteral("Definitionsordner fehlt: ") + definitionsDir);
    const QString tmp = dbFile + QStringLiteral(".tmp");
    // A file left by an interrupted run would already contain tables and rows, so it is removed
    // first.
    QFile::remove(tmp);
    // A random connection name keeps this connection apart from others the program has open.
    const QString conn = QStringLiteral("kv-generator-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The handle lives in its own block because Qt requires that no QSqlDatabase object refers
        // to a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(tmp);
        if (!db.open()) {
            const QString e = db.lastError().text();
            // fail() leaves the block by an exception, so the handle is emptied by hand before the
            // connection is removed. The error text was fetched beforehand, while the handle was
            // still usable.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conn);
            fail(QStringLiteral("Datei nicht anlegbar: ") + tmp + QStringLiteral(": ") + e);
        }
        try {
            KatalogSchema::CreateCatalogueTables(db);
            // One transaction around all inserts: SQLite would otherwise commit every row
            // separately, which is far slower.
            db.transaction();
            {
                // The inner block destroys the generator and then the writer with its prepared
                // statements before the commit and before the database is closed.
                Writer w(db);
                Generator g(definitionsDir, textsDir, bilderDir, w);
                g.run();
            }
            if (!db.commit())
                fail(QStringLiteral("SQL-Fehler: ") + db.lastError().text());
            // Gathers statistics for SQLite's query planner once the rows are in place. Its result
            // is not checked, as the catalogue is complete without them.
            QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        } catch (...) {
            // The clean-up keeps a strict order: roll back, close, empty the handle, remove the
            // connection, and only then delete the file, which cannot be deleted on Windows while
            // it is open.
            db.rollback();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conn);
            QFile::remove(tmp);
            // Passes the original exception on, so the caller sees the actual cause and the code
            // that replaces the old catalogue is not reached.
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    // QFile::rename does not overwrite an existing file, so the old catalogue has to go first. If
    // it cannot be removed, for instance because it is in use, the rename fails and is reported
    // below.
    QFile::remove(dbFile);
    if (!QFile::rename(tmp, dbFile))
        fail(QStringLiteral("Datei nicht ersetzbar: ") + dbFile);
}

} // namespace KatalogGenerator
