/*
 * Shows the state of a TFormLG and keeps no language choice of its own. Clicks go to form_, and
 * its signals come back to redraw the buttons, change the captions, raise the window or end it.
 * Cancel, Escape and the close box share one path: form_ handles the cancel, and its finished
 * signal closes the dialog. finishing_ marks that last step, so that the closing itself is not
 * taken for another cancel.
 */
#include "frame/ui/SprachauswahlForm.h"

#include "common/KvHelp.h"
#include "base/LanguageFlags.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/Sprachauswahl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

TFormLGWindow::TFormLGWindow(TFormLG* form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      form_(form),
      group_(new QGroupBox(QStringLiteral("Sprache : "), this)),
      checkTxtNr_(new QCheckBox(QStringLiteral("Show Txt No."), this)),
      checkDBIdent_(new QCheckBox(QStringLiteral("DB Ident"), this)),
      ok_(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this)),
      cancel_(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this)),
      help_(new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Hilfe"), this))
{
    setObjectName(QStringLiteral("FormLG"));
    setWindowTitle(QStringLiteral("Sprach- und Länderauswahl"));
    group_->setObjectName(QStringLiteral("GroupBoxSprache"));
    checkTxtNr_->setObjectName(QStringLiteral("CheckBoxTxtNr"));
    checkDBIdent_->setObjectName(QStringLiteral("CheckBoxDBIdent"));
    ok_->setObjectName(QStringLiteral("BitBtnOk"));
    cancel_->setObjectName(QStringLiteral("BitBtnCancel"));
    help_->setObjectName(QStringLiteral("BitBtnHelp"));
    ok_->setDefault(true);

    // Five languages per column, each with its flag.
    auto* grid = new QGridLayout(group_);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // radio_ and flag_ have ten places each, so LanguageCount must not be greater than 10.
    for (int i = 0; i < LanguageCount; ++i) {
        const TLanguageInfo& lang = Languages()[std::size_t(i)];
        flag_[std::size_t(i)] = new QLabel(group_);
        flag_[std::size_t(i)]->setObjectName(QStringLiteral("Image%1").arg(14 + i));
        flag_[std::size_t(i)]->setPixmap(QPixmap::fromImage(LanguageFlag(i, 24, 16)));
        radio_[std::size_t(i)] = new QRadioButton(QString::fromUtf8(lang.designCaption), group_);
        radio_[std::size_t(i)]->setObjectName(QString::fromLatin1(lang.radioButton));
        // Index 7 gives row 2 and col 2: its flag goes to column 2 and its button to column 3.
        // Indexes 0 to 4 fill columns 0 and 1.
        const int row = i % 5, col = (i / 5) * 2;
        grid->addWidget(flag_[std::size_t(i)], row, col);
        grid->addWidget(radio_[std::size_t(i)], row, col + 1);
        // clicked comes from the user's action and not from setChecked, so SyncState can set the
        // buttons without calling back into form_.
        connect(radio_[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            form_->SetButtonChecked(i, true);
            SyncState();  // the form may have chosen another language
        });
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* checks = new QHBoxLayout;
    checks->addWidget(checkTxtNr_);
    checks->addWidget(checkDBIdent_);
    checks->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(group_);
    left->addLayout(checks);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // Help context on the form and every control.
    setProperty("helpContext", HelpContext);
    // Has to run after all controls are created, because findChildren reaches only those that
    // exist by now.
    for (QWidget* w : findChildren<QWidget*>())
        w->setProperty("helpContext", HelpContext);

    connect(checkTxtNr_, &QCheckBox::clicked, this, [this](bool on) { form_->SetCheckBoxTxtNr(on); });
    connect(checkDBIdent_, &QCheckBox::clicked, this, [this](bool on) { form_->SetCheckBoxDBIdent(on); });
    connect(ok_, &QPushButton::clicked, this, [this] { form_->BitBtnOkClick(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { form_->BitBtnCancelClick(); });
    connect(help_, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });

    connect(form_, &TFormLG::stateChanged, this, &TFormLGWindow::SyncState);
    connect(form_, &TFormLG::translated, this, &TFormLGWindow::ApplyTexts);
    connect(form_, &TFormLG::bringToFrontRequested, this, [this] {
        if (isVisible())
            raise();
    });
    // A finished signal that arrives while the window is hidden is ignored, as there is no dialog
    // to end.
    connect(form_, &TFormLG::finished, this, [this](bool accepted) {
        if (!isVisible())
            return;
        // Should done() raise a close event, the flag lets it through to QDialog instead of
        // starting a cancel after the dialog was already decided.
        finishing_ = true;
        done(accepted ? QDialog::Accepted : QDialog::Rejected);
        finishing_ = false;
    });

    // The signals report later changes only, so the state and texts form_ already has are fetched
    // once here.
    SyncState();
    ApplyTexts();
}

void TFormLGWindow::SyncState()
{
    for (int i = 0; i < LanguageCount; ++i) {
        QRadioButton* radio = radio_[std::size_t(i)];
        // Blocked so that setting the state stays silent for whoever listens to toggled.
        const QSignalBlocker block(radio);
        radio->setEnabled(form_->ButtonEnabled(i));
        // An exclusive group cannot show "none checked"; the form's state can.
        radio->setAutoExclusive(false);
        radio->setChecked(form_->ButtonChecked(i));
        // Switched on again so that the user's next click releases the other buttons.
        radio->setAutoExclusive(true);
    }
    const QSignalBlocker b1(checkTxtNr_), b2(checkDBIdent_);
    checkTxtNr_->setChecked(form_->CheckBoxTxtNrChecked());
    checkDBIdent_->setChecked(form_->CheckBoxDBIdentChecked());
    checkTxtNr_->setVisible(form_->CheckBoxesVisible());
    checkDBIdent_->setVisible(form_->CheckBoxesVisible());
}

void TFormLGWindow::ApplyTexts()
{
    const TFormLGTexts& t = form_->Texts();
    if (t.caption.isEmpty())
        return;  // not translated yet: the design captions stay
    setWindowTitle(t.caption);
    group_->setTitle(t.groupBox);
    for (int i = 0; i < LanguageCount; ++i)
        radio_[std::size_t(i)]->setText(t.languages[std::size_t(i)]);
    ok_->setText(t.ok);
    cancel_->setText(t.cancel);
    help_->setText(t.help);
}

void TFormLGWindow::showEvent(QShowEvent* event)
{
    FixFormFontForDpi(this);
    QDialog::showEvent(event);
    // Comes after the base handler, when the window already counts as visible; signals that form_
    // sends from FormShow therefore pass the isVisible tests in the constructor's connections.
    form_->FormShow();
}

// QDialog::closeEvent also calls reject() on a visible dialog, so the flag is needed here as well
// as in closeEvent. Outside the finishing step the base version is not called, and the dialog
// stays open until form_ reports finished.
void TFormLGWindow::reject()
{
    // Escape is the Cancel button.
    if (finishing_)
        QDialog::reject();
    else
        form_->BitBtnCancelClick();
}

void TFormLGWindow::closeEvent(QCloseEvent* event)
{
    // The close box cancels like the Cancel button: the language chosen
    // before the dialog opened comes back.
    if (!finishing_ && isVisible()) {
        // Ignoring the event keeps the window open; it goes away when form_ answers the cancel
        // with finished. A hidden window skips this branch and closes the normal way.
        event->ignore();
        form_->BitBtnCancelClick();
        return;
    }
    QDialog::closeEvent(event);
}
