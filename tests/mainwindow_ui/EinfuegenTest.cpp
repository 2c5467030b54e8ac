// Pasting into the multi-line fields of the running program when the
// clipboard's owner quits while its data are read: the data object is then
// gone, and a field that asks it for one format after another uses it after
// its end (a crash under X11). Here the data object counts every use after
// its first read, when the owner went away.
#include "tests/support/LaufendesProgramm.h"

#include "frame/ui/UProjekt.h"
#include "frame/ui/UProjektSeite.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

using kvtest::LaufendesProgramm;
using kvtest::WarteBis;

struct Besitzer {
    bool weg = false;       // the owner has quit
    int danachBenutzt = 0;  // uses of the data object after that
};

// Clipboard data of a program that quits during the first read: that read
// still gets the text, every later use finds nothing.
class VerschwindendeDaten : public QMimeData {
public:
    explicit VerschwindendeDaten(Besitzer& b) : b_(b) {}
    QStringList formats() const override
    {
        Benutzt();
        return {QStringLiteral("text/plain")};
    }
    bool hasFormat(const QString& format) const override
    {
        Benutzt();
        return format == QLatin1String("text/plain");
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (b_.weg) {
            ++b_.danachBenutzt;
            return {};
        }
        b_.weg = true;
        if (format != QLatin1String("text/plain"))
            return {};
        const QString text = QStringLiteral("Halle 3, Tor Süd");
        if (type.id() == QMetaType::QByteArray)
            return text.toUtf8();
        return text;
    }

private:
    void Benutzt() const
    {
        if (b_.weg)
            ++b_.danachBenutzt;
    }
    Besitzer& b_;
};

} // namespace

TEST(EinfuegenImProgramm, EveryMemoOfTheProjectPagePastesOnceWhenTheClipboardOwnerQuits)
{
    LaufendesProgramm programm;
    ASSERT_NE(FormProjekt, nullptr);
    ASSERT_NE(FormProjekt->Seite, nullptr);
    const QList<QPlainTextEdit*> memos = FormProjekt->Seite->findChildren<QPlainTextEdit*>();
    // the builder's, the editor's and the customer's additional text
    ASSERT_EQ(memos.size(), 3);
    programm.Hauptfenster()->ShowProject();
    for (QPlainTextEdit* memo : memos) {
        SCOPED_TRACE(memo->objectName().toStdString());
        ASSERT_FALSE(memo->isReadOnly());
        memo->clear();
        Besitzer besitzer;
        QGuiApplication::clipboard()->setMimeData(new VerschwindendeDaten(besitzer));
        memo->setFocus();
        QTest::keySequence(memo, QKeySequence::Paste);
        EXPECT_TRUE(besitzer.weg);
        EXPECT_EQ(besitzer.danachBenutzt, 0);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Halle 3, Tor Süd"));
        QGuiApplication::clipboard()->clear();
    }
    // the pasted text reached the project's data
    EXPECT_EQ(FormProjekt->Seite->GetProjektData().Kunde.Zusatz, QStringList{QStringLiteral("Halle 3, Tor Süd")});
}
