/*
 * Asks for a page number counted from 1. The caller sets the limits with SetRange before running
 * the dialog and reads Value once it was accepted. Enter in the number field is routed through the
 * OK button, so keyboard and mouse pass the same check, and a refused entry leaves the dialog
 * open.
 */
#include "preview/ui/UGoToPage.h"

#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "platform/ui/GanzzahlFeld.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>


TGoPageForm::TGoPageForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("GoPageForm"));
    PageNum = new TGanzzahlFeld(this);
    PageNum->setObjectName(QStringLiteral("PageNum"));
    PageNum->setMinimum(1);
    PageNum->installEventFilter(this);
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // a page that does not exist is refused with the range, not cut
        const std::optional<int> page = PageNum->GetippterWert();
        if (!page) {
            QString text = TranslatedText(1220);
            // Each pass replaces the first "%s" still left, so the minimum must come before the
            // maximum: with 12 pages the two places become 1 and 12. A text without placeholders
            // stays as it is.
            for (int w : {PageNum->minimum(), PageNum->maximum()})
                if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0)
                    text.replace(at, 2, QString::number(w));
            QMessageBox::warning(this, windowTitle(), text);
            PageNum->GetipptZeigen();
            return;
        }
        PageNum->SetWert(*page);
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageNum);
    layout->addLayout(buttons);
    Translate();
}

void TGoPageForm::Translate() {
    setWindowTitle(TranslatedText(604));
    OKBtn->setText(TranslatedText(605));
    CancelBtn->setText(TranslatedText(606));
}

void TGoPageForm::SetRange(int pageCount, int current) {
    // With no pages the range is still 1 to 1, so the maximum does not fall below the minimum of
    // 1.
    PageNum->setMaximum(std::max(1, pageCount));
    PageNum->SetWert(current);
}

int TGoPageForm::Value() const { return PageNum->value(); }

void TGoPageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PageNum->setFocus();
    PageNum->selectAll();
}

bool TGoPageForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PageNum) {
        // The filter runs before the field handles the focus event, so the selection is queued
        // until that is done.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, PageNum, &QSpinBox::selectAll);
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Consuming the key keeps the field and the dialog's default button from handling
                // it again.
                OKBtn->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
