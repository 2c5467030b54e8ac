/*
 * Keeps Qt's own strings in the program's language. QtUebersetzungFolgen registers a follower with
 * the language form; its ApplyLanguageTables hands the table suffix to LadeQtUebersetzung, which
 * swaps the installed translator for the one of that language.
 */
#include "base/ui/QtUebersetzung.h"

#include "base/Sprachauswahl.h"
#include "base/UTools.h"
#include "common/ui/KvQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// Qt's translation, except for the strings the program has its own text for.
class TQtUebersetzung : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        const int nr = KvQtTextNumber(context, sourceText);
        // A null string tells Qt that this translator has nothing, so the search goes on to
        // translators installed earlier. An empty program text does not count, and Qt's
        // translation is used.
        if (nr != 0 && !KvText(nr).isEmpty())
            return QString();
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

// The application owns the translator as its parent; QPointer turns null when it is deleted, so no
// dangling pointer stays behind.
QPointer<TQtUebersetzung>& Installiert()
{
    static QPointer<TQtUebersetzung> installiert;
    return installiert;
}

// Follows the language switches of the language form.
class TQtSprachfolger : public ILanguageTableUser {
public:
    void ApplyLanguageTables(const TLanguageTables& tables) override { LadeQtUebersetzung(tables.suffix); }
};

} // namespace

QString QtSprachcode(const QString& suffix)
{
    static const struct {
        const char* suffix;
        const char* code;
    } codes[] = {{"D", "de"}, {"F", "fr"}, {"DK", "da"}, {"NL", "nl"}, {"E", "es"},
                 {"I", "it"}, {"U", "hu"}, {"PL", "pl"}, {"CZ", "cs"}};
    for (const auto& c : codes)
        if (suffix.compare(QLatin1String(c.suffix), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.code);
    return QString();
}

QString QtUebersetzungsOrdner()
{
    const QString ordner = qEnvironmentVariable("KOLVANTI_QT_TRANSLATIONS");
    return ordner.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : ordner;
}

bool LadeQtUebersetzung(const QString& suffix)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Removed before the new language is looked up, so an unlisted suffix or a missing file leaves
    // Qt's source texts, not the previous language.
    if (TQtUebersetzung* alt = Installiert().data()) {
        QCoreApplication::removeTranslator(alt);
        delete alt;
    }
    const QString code = QtSprachcode(suffix);
    if (code.isEmpty())
        return false;
    auto* neu = new TQtUebersetzung(app);
    const QString ordner = QtUebersetzungsOrdner();
    if (!neu->load(QStringLiteral("qtbase_") + code, ordner)) {
        delete neu;
        Protokoll(QStringLiteral("Qt-Übersetzung qtbase_%1.qm fehlt in %2: Qt-Dialoge bleiben englisch").arg(code, ordner));
        return false;
    }
    QCoreApplication::installTranslator(neu);
    Installiert() = neu;
    return true;
}

void QtUebersetzungFolgen(TFormLG& form)
{
    static TQtSprachfolger folger;
    // Removing first keeps a repeated call from registering the shared follower twice.
    form.RemoveTableUser(&folger);
    form.AddTableUser(&folger);
    // Covers the language the form has already applied.
    LadeQtUebersetzung(form.AppliedTables().suffix);
}
