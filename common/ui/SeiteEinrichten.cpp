/*
 * Lets the user choose paper size and orientation and carries the choice to the printer.
 * SeiteEinrichten starts from the stored set-up, or from the printer's current page when one is
 * given, fills the dialog with the sizes from SeitenFormate and runs it modally. After OK it reads
 * Auswahl, stores the result and then passes it to SeiteAnwenden. The size box keeps the Qt page
 * size id as item data, which links the constructor to Auswahl.
 */
#include "common/ui/SeiteEinrichten.h"

#include "common/ui/KvQtTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A standard button keeps Qt's caption when the program has no text for it.
void Beschriften(QPushButton* knopf, int nr)
{
    const QString t = KvText(nr);
    if (knopf && !t.isEmpty())
        knopf->setText(t);
}

} // namespace

TFormSeiteEinrichten::TFormSeiteEinrichten(QWidget* Parent, const QList<QPageSize>& Formate,
                                           const TSeitenEinrichtung& Seite)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FormSeiteEinrichten"));
    setWindowTitle(KvText(1650));

    ComboBoxPapier = new QComboBox(this);
    ComboBoxPapier->setObjectName(QStringLiteral("ComboBoxPapier"));
    QList<QPageSize> formate = Formate;
    bool enthalten = false;
    // The size shown first must be in the list, or the box would fall back to its first entry; a
    // missing size is put at the top.
    for (const QPageSize& f : formate)
        enthalten = enthalten || f.id() == Seite.Format;
    if (!enthalten)
        formate.prepend(QPageSize(Seite.Format));
    for (const QPageSize& f : formate) {
        // The choice is kept as a size id alone, and the Custom id carries no dimensions, so such
        // a size cannot be offered. This also drops the entry prepended above when Seite.Format is
        // Custom.
        if (!f.isValid() || f.id() == QPageSize::Custom)
            continue;
        const QSizeF mm = f.size(QPageSize::Millimeter);
        // Whole millimetres are for display only: a Letter sheet, 215.9 mm wide, reads 216.
        ComboBoxPapier->addItem(QStringLiteral("%1 (%2 × %3 mm)").arg(f.name()).arg(qRound(mm.width())).arg(qRound(mm.height())),
                                int(f.id()));
    }
    // findData gives -1 when the size was skipped above; the first entry is taken instead.
    ComboBoxPapier->setCurrentIndex(std::max(0, ComboBoxPapier->findData(int(Seite.Format))));

    RadioButtonHoch = new QRadioButton(KvText(1653), this);
    RadioButtonHoch->setObjectName(QStringLiteral("RadioButtonHoch"));
    RadioButtonQuer = new QRadioButton(KvText(1654), this);
    RadioButtonQuer->setObjectName(QStringLiteral("RadioButtonQuer"));
    (Seite.Ausrichtung == QPageLayout::Landscape ? RadioButtonQuer : RadioButtonHoch)->setChecked(true);

    auto* ausrichtung = new QGroupBox(KvText(1652), this);
    auto* ausrichtungLayout = new QHBoxLayout(ausrichtung);
    ausrichtungLayout->addWidget(RadioButtonHoch);
    ausrichtungLayout->addWidget(RadioButtonQuer);

    Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Beschriften(Knoepfe->button(QDialogButtonBox::Ok), 481);
    Beschriften(Knoepfe->button(QDialogButtonBox::Cancel), 23);
    connect(Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(KvText(1651), ComboBoxPapier);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ausrichtung);
    layout->addWidget(Knoepfe);
}

TSeitenEinrichtung TFormSeiteEinrichten::Auswahl() const
{
    TSeitenEinrichtung s;
    s.Format = QPageSize::PageSizeId(ComboBoxPapier->currentData().toInt());
    s.Ausrichtung = RadioButtonQuer->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return s;
}

QList<QPageSize> SeitenFormate(const QPrinter* Drucker)
{
    // Native output with a printer name asks that printer; if it reports no sizes, the fixed list
    // below is used. The default printer is asked only when no printer was passed.
    if (Drucker && Drucker->outputFormat() == QPrinter::NativeFormat && !Drucker->printerName().isEmpty()) {
        const QList<QPageSize> eigene = QPrinterInfo(*Drucker).supportedPageSizes();
        if (!eigene.isEmpty())
            return eigene;
    } else if (!Drucker) {
        const QList<QPageSize> eigene = QPrinterInfo::defaultPrinter().supportedPageSizes();
        if (!eigene.isEmpty())
            return eigene;
    }
    QList<QPageSize> formate;
    for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter,
                                           QPageSize::Legal})
        formate << QPageSize(id);
    return formate;
}

void SeiteAnwenden(QPrinter& Drucker, const TSeitenEinrichtung& Seite)
{
    Drucker.setPageSize(QPageSize(Seite.Format));
    Drucker.setPageOrientation(Seite.Ausrichtung);
}

bool SeiteEinrichten(QWidget* Parent, QPrinter* Drucker)
{
    TSeitenEinrichtung seite = LiesSeitenEinrichtung();
    if (Drucker) {
        // The given printer's page outranks the stored set-up, so the dialog opens with what that
        // printer is set to now.
        seite.Format = Drucker->pageLayout().pageSize().id();
        seite.Ausrichtung = Drucker->pageLayout().orientation();
    }
    TFormSeiteEinrichten dialog(Parent, SeitenFormate(Drucker), seite);
    // Cancel leaves both the stored set-up and the printer untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TSeitenEinrichtung auswahl = dialog.Auswahl();
    SchreibeSeitenEinrichtung(auswahl);
    if (Drucker)
        SeiteAnwenden(*Drucker, auswahl);
    return true;
}
