/*
 * Builds and runs the modal dialog in which a rail or threaded rod and the fastenings of its two
 * ends are chosen. The widgets only mirror the choice: what the user picks goes through ausfuehren
 * into auswahl_, then pruefen recalculates the live check if one was given, and anzeigen writes
 * the state of auswahl_ back into the widgets. Init must come first, since it hands over the
 * records that the choice, the picture and the check read. ShowModal then returns 1 or 2, and
 * cancelling lets auswahl_ restore the records before the dialog closes.
 */
#include "catalogue/ui/UAuswahlMontageschiene.h"

#include "platform/KvError.h"
#include "base/MainStart.h"
#include "base/Sprachauswahl.h"
#include "base/ui/ULogo.h"
#include "platform/ui/KvHtmlCombo.h"
#include "common/ui/KvHtmlHintUi.h"
#include "common/KvHelp.h"
#include "common/MessageVarnik.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// Set by the constructor and cleared by the destructor, so it is null while no dialog exists.
TFormauswahlMontageschiene* FormauswahlMontageschiene = nullptr;

namespace {
// the help page of rails and threaded rods
constexpr int HilfeSchiene = 130;
} // namespace

// Builds the widgets once and without captions; Translate supplies the texts and Init the records.
// Widgets made without a parent get one when a layout or the tab widget takes them in, so they are
// deleted together with the dialog.
TFormauswahlMontageschiene::TFormauswahlMontageschiene(QWidget* parent) : QDialog(parent)
{
    FormauswahlMontageschiene = this;
    setObjectName(QStringLiteral("FormauswahlMontageschiene"));
    setProperty("helpContext", HilfeSchiene);
    LogoStep(lsSchienenauswahl);
    // Set before Init can run, so that a message raised by the choice logic has somewhere to go
    // from the start.
    auswahl_.Meldung = [](const QString& text) { ShowInformationMessage(text); };

    auto* haupt = new QVBoxLayout(this);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    tabBefestigung_ = new QWidget;
    tabBefestigung_->setObjectName(QStringLiteral("TabSheetBefestigung"));
    pageControl_->addTab(tabBefestigung_, QString());
    haupt->addWidget(pageControl_);

    auto* tab = new QGridLayout(tabBefestigung_);
    comboSchienen_ = new KvHtmlComboBox;
    comboSchienen_->setObjectName(QStringLiteral("HTMLComboMontageschienen"));
    comboSchienen_->setMinimumWidth(380);
    info_ = new QToolButton;
    info_->setObjectName(QStringLiteral("SpeedButtonInfoMontageschiene"));
    info_->setText(QStringLiteral("?"));
    info_->setAutoRaise(true);
    auto* zeileSchiene = new QHBoxLayout;
    zeileSchiene->addWidget(comboSchienen_, 1);
    zeileSchiene->addWidget(info_);
    tab->addLayout(zeileSchiene, 0, 0, 1, 2);

    bild_ = new QLabel;
    bild_->setObjectName(QStringLiteral("ImageSchiene"));
    bild_->setFixedSize(260, 150);
    // A child of the picture and in no layout, so bildZeichnen has to place it in picture
    // coordinates and size it itself.
    laenge_ = new QLabel(bild_);
    laenge_->setObjectName(QStringLiteral("LabelLaengeSchiene"));
    tab->addWidget(bild_, 1, 0, 1, 2, Qt::AlignHCenter);

    symmetrie_ = new QCheckBox;
    symmetrie_->setObjectName(QStringLiteral("CheckBoxSymmetrie"));
    tab->addWidget(symmetrie_, 2, 0, 1, 2);

    // The arrays count the two ends from 0, the choice logic and the object names from 1: i = 0
    // gives HTMLComboBoxWinkel1.
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        enden_[i] = new QGroupBox;
        auto* g = new QGridLayout(enden_[i]);
        winkel_[i] = new KvHtmlComboBox;
        winkel_[i]->setObjectName(QStringLiteral("HTMLComboBoxWinkel") + n);
        winkel_[i]->setMinimumWidth(300);
        anordnung_[i] = new KvHtmlComboBox;
        anordnung_[i]->setObjectName(QStringLiteral("HTMLComboBoxWinkelanordnung") + n);
        labelSchluss_[i] = new QLabel;
        labelSchluss_[i]->setObjectName(QStringLiteral("LabelSchluss") + n);
        panel_[i] = new QLabel;
        panel_[i]->setObjectName(QStringLiteral("PanelBefestigung") + n);
        form_[i] = new QRadioButton;
        form_[i]->setObjectName(QStringLiteral("RadioButtonFormschluss") + n);
        kraft_[i] = new QRadioButton;
        kraft_[i]->setObjectName(QStringLiteral("RadioButtonKraftschluss") + n);
        // One group per end keeps each pair exclusive on its own, so a choice at one end cannot
        // release a button at the other.
        auto* gruppe = new QButtonGroup(enden_[i]);
        gruppe->addButton(form_[i]);
        gruppe->addButton(kraft_[i]);
        g->addWidget(winkel_[i], 0, 0, 1, 3);
        g->addWidget(anordnung_[i], 1, 0, 1, 3);
        g->addWidget(labelSchluss_[i], 2, 0);
        g->addWidget(form_[i], 2, 1);
        g->addWidget(kraft_[i], 2, 2);
        g->addWidget(panel_[i], 3, 0, 1, 3);
        tab->addWidget(enden_[i], 3, i);

        // Captured by value, because the handlers run long after this loop has ended.
        const int nr = i + 1;
        connect(winkel_[i], &QComboBox::currentIndexChanged, this,
                [this, nr](int index) { ausfuehren([&] { auswahl_.WinkelWaehlen(nr, index); }); });
        connect(anordnung_[i], &QComboBox::currentIndexChanged, this,
                [this, nr](int index) { ausfuehren([&] { auswahl_.AnordnungWaehlen(nr, index); }); });
        // clicked comes from the user and not from setChecked, so anzeigen can set the buttons
        // without starting a new choice. The flag handed on is false for form_ and true for
        // kraft_.
        connect(form_[i], &QRadioButton::clicked, this,
                [this, nr] { ausfuehren([&] { auswahl_.SchlussWaehlen(nr, false); }); });
        connect(kraft_[i], &QRadioButton::clicked, this,
                [this, nr] { ausfuehren([&] { auswahl_.SchlussWaehlen(nr, true); }); });
    }
    oeffnungCap_ = new QLabel;
    oeffnungCap_->setObjectName(QStringLiteral("LabelOeffnung"));
    oeffnung_ = new QLabel;
    oeffnung_->setObjectName(QStringLiteral("LabelValueOeffnung"));
    tab->addWidget(oeffnungCap_, 4, 0);
    tab->addWidget(oeffnung_, 4, 1);

    // the check display: one column per value, rows permitted and actual
    pruefBox_ = new QGroupBox;
    pruefBox_->setObjectName(QStringLiteral("GroupBoxNachweis"));
    auto* pg = new QGridLayout(pruefBox_);
    capZulaessig_ = new QLabel;
    capZulaessig_->setObjectName(QStringLiteral("LabelCapZulaessig"));
    capVorhanden_ = new QLabel;
    capVorhanden_->setObjectName(QStringLiteral("LabelCapVorhanden"));
    pg->addWidget(capZulaessig_, 1, 0);
    pg->addWidget(capVorhanden_, 2, 0);
    // One row per column of the display: caption, permitted, actual. The order must stay that of
    // zeilen in pruefungZeigen. The second column is filled from Spannung, although its object
    // names speak of Last.
    const char* namen[4][3] = {{"LabelCaptionZul_Biegung", "Labelzul_Biegung", "Labelvorh_Biegung"},
                               {"LabelCaptionZul_Last", "LabelZul_Last", "LabelVorh_Last"},
                               {"LabelCapAuflager1", "Label_Lager_0_Zul", "Label_Lager_0_Vorh"},
                               {"LabelCapAuflager2", "Label_Lager_1_Zul", "Label_Lager_1_Vorh"}};
    for (int k = 0; k < 4; ++k) {
        pruefCap_[k] = new QLabel;
        pruefZul_[k] = new QLabel;
        pruefVorh_[k] = new QLabel;
        pruefCap_[k]->setObjectName(QString::fromLatin1(namen[k][0]));
        pruefZul_[k]->setObjectName(QString::fromLatin1(namen[k][1]));
        pruefVorh_[k]->setObjectName(QString::fromLatin1(namen[k][2]));
        for (QLabel* l : {pruefCap_[k], pruefZul_[k], pruefVorh_[k]}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(90);
        }
        // Overrides the right alignment just set for all three labels. The columns start at k + 1
        // because column 0 holds the row titles.
        pruefCap_[k]->setAlignment(Qt::AlignCenter);
        pg->addWidget(pruefCap_[k], 0, k + 1);
        pg->addWidget(pruefZul_[k], 1, k + 1);
        pg->addWidget(pruefVorh_[k], 2, k + 1);
    }
    pruefFehler_ = new QLabel;
    pruefFehler_->setObjectName(QStringLiteral("LabelNachweisFehler"));
    pruefFehler_->setWordWrap(true);
    {
        QPalette pal = pruefFehler_->palette();
        pal.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
        pruefFehler_->setPalette(pal);
    }
    pg->addWidget(pruefFehler_, 3, 0, 1, 5);
    tab->addWidget(pruefBox_, 5, 0, 1, 2);

    auto* knoepfe = new QDialogButtonBox;
    ok_ = knoepfe->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("ButtonOK"));
    ok_->setDefault(true);
    cancel_ = knoepfe->addButton(QString(), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    help_ = knoepfe->addButton(QString(), QDialogButtonBox::HelpRole);
    help_->setObjectName(QStringLiteral("ButtonHelp"));
    haupt->addWidget(knoepfe);
    // The buttons are connected directly, not through the accepted and rejected signals of the
    // box: OK closes with 1 and leaves the records alone, Cancel has to undo the choices first.
    connect(ok_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { abbrechen(); });
    // The casts give both buttons one common type, without which the list in braces has no type to
    // deduce.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(info_), static_cast<QAbstractButton*>(help_)})
        connect(b, &QAbstractButton::clicked, this, [] { ShowHelpContext(HilfeSchiene); });

    connect(comboSchienen_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ausfuehren([&] { auswahl_.SchieneWaehlen(index); }); });
    connect(symmetrie_, &QCheckBox::clicked, this,
            [this](bool checked) { ausfuehren([&] { auswahl_.SymmetrieSetzen(checked); }); });
}

TFormauswahlMontageschiene::~TFormauswahlMontageschiene()
{
    // The global may point to a dialog made later; it is then left alone.
    if (FormauswahlMontageschiene == this)
        FormauswahlMontageschiene = nullptr;
}

// Runs one user action of the choice logic and shows the new state; its
// errors are shown here, so that none leaves the event handler.
template <class F>
void TFormauswahlMontageschiene::ausfuehren(F&& f)
{
    // The check runs only after f() has succeeded, so a refused choice leaves the earlier check
    // values on display. anzeigen stands outside the try because it is needed after an error too:
    // a combo box already shows the item the user picked, and must go back to what auswahl_ holds.
    try {
        f();
        pruefen();
    } catch (const EKolvanti& e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
    anzeigen();
}

// The check display: the configured object calculated with the records as
// they stand now; only between Init and the first Get routine.
void TFormauswahlMontageschiene::pruefen()
{
    // Returning here leaves pruefAnzeige_ and the labels as they are, which is why Init resets and
    // shows them itself.
    if (!pruefung_ || !auswahl_.Initialisiert())
        return;
    // Reported before the calculation, so that the check can take the changed records into
    // account.
    pruefung_->SchieneGeaendert();
    TSchienenPruefWerte w;
    QString fehler;
    // A failed check arrives as false with a text in fehler, not as an exception; the display is
    // then built from that text and w is not used.
    pruefAnzeige_ = pruefung_->Pruefen(w, fehler) ? SchienenPruefung::Anzeige(w) : SchienenPruefung::FehlerAnzeige(fehler);
    pruefungZeigen();
}

void TFormauswahlMontageschiene::pruefungZeigen()
{
    // Index k must mean the same here as in the label arrays and in the captions set by Translate:
    // deflection, stress, support 1, support 2.
    const TPruefZeile* zeilen[4] = {&pruefAnzeige_.Durchbiegung, &pruefAnzeige_.Spannung, &pruefAnzeige_.Auflager1,
                                    &pruefAnzeige_.Auflager2};
    for (int k = 0; k < 4; ++k) {
        const TPruefZeile& z = *zeilen[k];
        pruefZul_[k]->setText(z.Zul);
        pruefVorh_[k]->setText(z.Vorh);
        // Red needs both an exceeded limit and a text to colour. The empty style sheet in the
        // other case takes back the red of an earlier check.
        pruefVorh_[k]->setStyleSheet(z.Ueberschritten && !z.Vorh.isEmpty() ? QStringLiteral("color: #FF0000")
                                                                           : QString());
        const QString hint = HtmlHintRichText(z.Hint);
        for (QLabel* l : {pruefCap_[k], pruefZul_[k], pruefVorh_[k]})
            l->setToolTip(hint);
    }
    pruefFehler_->setText(pruefAnzeige_.Fehler);
    pruefFehler_->setVisible(!pruefAnzeige_.Fehler.isEmpty());
}

// The check is told after the copy. The other Get routines, written in the header, only pass the
// call on to auswahl_.
void TFormauswahlMontageschiene::GetSchiene(TSchieneDaten& d)
{
    auswahl_.GetSchiene(d);
    if (pruefung_)
        pruefung_->SchieneGeaendert();
}

// Replaces Qt's own reject, which would close with 0 and leave the changed records as they are.
void TFormauswahlMontageschiene::reject()
{
    abbrechen();
}

void TFormauswahlMontageschiene::showEvent(QShowEvent* e)
{
    // The title depends on the object being checked: 526 for a fixing, 527 otherwise. Without a
    // check it stays as it was.
    if (pruefung_)
        setWindowTitle(GetText(pruefung_->IstBefestigung() ? 526 : 527));
    QDialog::showEvent(e);
}

// auswahl_ must take the records before Translate, which asks it whether a rod is being chosen,
// and before bildZeichnen, which reads lie and length from them. The picture is drawn only here,
// not after each choice. Trasse is kept as a plain pointer and not owned, so it must stay alive
// until PruefungLoesen or the next Init.
void TFormauswahlMontageschiene::Init(TSchieneDaten* Schiene, TGewindestabDaten* Gewindestab,
                                      TWinkelDaten* Winkel1, TWinkelDaten* Winkel2, TSchraubeDaten* Klaue1,
                                      TSchraubeDaten* Klaue2, ISchienenPruefung* Trasse)
{
    pruefung_ = Trasse;
    pruefAnzeige_ = TPruefAnzeige{};
    auswahl_.Init(Schiene, Gewindestab, Winkel1, Winkel2, Klaue1, Klaue2);
    Translate();
    bildZeichnen();
    pruefBox_->setVisible(pruefung_ != nullptr);
    pruefen();
    // Needed when pruefen returned early: the emptied pruefAnzeige_ is written out here, or the
    // labels would keep the values of the previous use.
    pruefungZeigen();
    anzeigen();
}

int TFormauswahlMontageschiene::ShowModal()
{
    const int r = exec();
    // Anything but 1 counts as cancelled, so Qt's own Rejected, which is 0, would give 2 as well.
    return r == 1 ? 1 : 2;
}

void TFormauswahlMontageschiene::abbrechen()
{
    // the records, the rail's flags among them, are as they were at Init
    auswahl_.Abbrechen();
    // Closes only after the restore, so the caller finds the old records when exec returns.
    done(2);
}

void TFormauswahlMontageschiene::Translate()
{
    // Depends on the current records: 924 for a threaded rod, 336 for a rail. Init therefore calls
    // Translate again on each use.
    pageControl_->setTabText(0, GetText(auswahl_.FuerGewindestab() ? 924 : 336));
    symmetrie_->setText(GetText(337));
    for (int i = 0; i < 2; ++i) {
        form_[i]->setText(GetText(339));
        kraft_[i]->setText(GetText(340));
        labelSchluss_[i]->setText(GetText(344));
        winkel_[i]->setToolTip(GetText(57));
        anordnung_[i]->setToolTip(GetText(57));
    }
    // Texts 341 and 342 also head the two support columns of the check display below, which ties
    // support 1 to end 1 and support 2 to end 2.
    enden_[0]->setTitle(GetText(341));
    enden_[1]->setTitle(GetText(342));
    ok_->setText(QStringLiteral("OK"));
    cancel_->setText(GetText(23));
    help_->setText(GetText(78));
    oeffnungCap_->setText(GetText(945) + QLatin1Char(':'));
    capZulaessig_->setText(GetText(513) + QLatin1Char(':'));
    capVorhanden_->setText(GetText(514) + QLatin1Char(':'));
    pruefCap_[0]->setText(GetText(350));
    pruefCap_[1]->setText(GetText(525));
    pruefCap_[2]->setText(GetText(341));
    pruefCap_[3]->setText(GetText(342));
}

// Writes the whole state rather than the part that changed, so that no handler has to know which
// other widgets its choice affects.
void TFormauswahlMontageschiene::anzeigen()
{
    const TSchienenAuswahl& a = auswahl_;
    comboSchienen_->SetItems(a.Schienen().Items, a.Schienen().ItemIndex);
    comboSchienen_->setToolTip(a.Schienen().Hint);
    // the closed boxes show their items whole
    comboSchienen_->setMinimumWidth(std::max(380, comboSchienen_->BreiteFuerAlleItems()));
    {
        // Keeps the box from signalling a change while the state is only being shown.
        const QSignalBlocker b(symmetrie_);
        symmetrie_->setEnabled(a.SymmetrieEnabled());
        symmetrie_->setChecked(a.SymmetrieChecked());
    }
    for (int nr = 1; nr <= 2; ++nr) {
        const int i = nr - 1;
        winkel_[i]->SetItems(a.Winkel(nr).Items, a.Winkel(nr).ItemIndex);
        // 300 is the lower limit: a widest item of 340 gives 340, one of 250 leaves 300.
        winkel_[i]->setMinimumWidth(std::max(300, winkel_[i]->BreiteFuerAlleItems()));
        winkel_[i]->setEnabled(a.Winkel(nr).Enabled);
        // An empty hint leaves the tool tip already set; after Translate that is text 57.
        if (!a.Winkel(nr).Hint.isEmpty())
            winkel_[i]->setToolTip(a.Winkel(nr).Hint);
        anordnung_[i]->SetItems(a.Anordnung(nr).Items, a.Anordnung(nr).ItemIndex);
        anordnung_[i]->setEnabled(a.Anordnung(nr).Enabled);
        for (auto [knopf, zustand] : {std::pair{form_[i], a.Formschluss(nr)}, std::pair{kraft_[i], a.Kraftschluss(nr)}}) {
            const QSignalBlocker b(knopf);
            knopf->setVisible(zustand.Visible);
            knopf->setEnabled(zustand.Enabled);
            // Only the button to be switched on is set. In an exclusive group Qt ignores switching
            // off the checked button, and checking one releases its partner.
            if (zustand.Checked)
                knopf->setChecked(true);
        }
        labelSchluss_[i]->setEnabled(!a.LabelGrau(nr));
        panel_[i]->setText(a.PanelText(nr));
    }
    oeffnung_->setText(a.Oeffnungen());
}

// The rail (or rod) with its two ends, as a schematic: lying rails from left
// to right, upright rails and rods from top to bottom.
void TFormauswahlMontageschiene::bildZeichnen()
{
    // The coordinates below are fixed and fit the 260 by 150 given to bild_ in the constructor; a
    // new size means new coordinates.
    QPixmap pm(bild_->size());
    pm.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const TSchieneDaten* s = auswahl_.SchieneRecord();
    // False without a rail record too, so a threaded rod takes the upright branch.
    const bool liegend = s && s->Lage == 0;
    const QColor stahl(0x70, 0x78, 0x80);
    auto ende = [&](int nr, const QRectF& r) {
        const TWinkelDaten* w = auswahl_.WinkelRecord(nr);
        // Blue marks an end whose record has Erforderlich set; an unset flag or a missing record
        // gives dark steel.
        p.setBrush(w && w->Erforderlich ? QColor(0x30, 0x60, 0xA0) : stahl.darker(130));
        p.drawRect(r);
    };
    p.setPen(Qt::black);
    qint32 laenge = 0;
    if (s && liegend) {
        p.setBrush(stahl);
        // The rail spans x 30 to 230. The end blocks are 16 wide and start at 14 and 230, so they
        // touch it and leave 14 free on both sides.
        p.drawRect(QRectF(30, 60, 200, 18));
        ende(1, QRectF(14, 40, 16, 58));
        ende(2, QRectF(230, 40, 16, 58));
        laenge = s->Laenge;
        laenge_->move(100, 100);
    } else {
        p.setBrush(stahl);
        // Centred on x = 120, the rail of 18 spans 111 to 129 and the rod of 6 spans 117 to 123.
        // Both run from y 22 to 128, where the end pieces meet them.
        const qreal breite = s ? 18 : 6;
        p.drawRect(QRectF(120 - breite / 2, 22, breite, 106));
        if (s) {
            ende(1, QRectF(100, 6, 58, 16));
            ende(2, QRectF(100, 128, 58, 16));
            laenge = s->Laenge;
        } else if (const TGewindestabDaten* g = auswahl_.GewindestabRecord()) {
            p.setBrush(stahl.darker(130));
            p.drawRect(QRectF(104, 10, 32, 12));
            p.drawRect(QRectF(104, 128, 32, 12));
            laenge = g->Laenge;
        }
        laenge_->move(150, 70);
    }
    // The painter has to let go of the pixmap before it is handed to the label.
    p.end();
    bild_->setPixmap(pm);
    // With neither a rail nor a rod record the length is still 0 and the label reads 0 mm.
    laenge_->setText(QString::number(laenge) + QStringLiteral(" mm"));
    laenge_->adjustSize();
}
