/*
 * Lets the user pick two deflection ratios, each from a group of three fixed ratios and a free "1
 * /" number. Execute loads both values into the groups, runs the dialog and writes them back only
 * after OK. The Durchbiegung functions convert between a ratio and the pair of button index and
 * number; okClick keeps the dialog open while a chosen free number is not valid.
 */
#include "catalogue/ui/USchienenZul.h"

#include "catalogue/SchienenAuswahl.h"
#include "base/Sprachauswahl.h"
#include "base/ui/GanzzahlFeld.h"
#include "common/MessageVarnik.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormSchienenConfig::TFormSchienenConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSchienenConfig"));
    auto* haupt = new QVBoxLayout(this);
    cap_ = new QLabel;
    cap_->setObjectName(QStringLiteral("LabelCap"));
    haupt->addWidget(cap_);
    auto* reihe = new QHBoxLayout;
    for (auto [g, name] : {std::pair{&traeger_, "Traeger"}, std::pair{&kragarm_, "Kragarm"}}) {
        const QString n = QString::fromLatin1(name);
        g->box = new QGroupBox;
        g->box->setObjectName(QStringLiteral("GroupBox") + n);
        auto* l = new QGridLayout(g->box);
        const char* suffix[4] = {"150", "200", "250", "Def"};
        const char* text[4] = {"1 / 150", "1 / 200", "1 / 250", "1 /"};
        for (int i = 0; i < 4; ++i) {
            // The layout makes the group box the parent of its buttons, so each box has an
            // exclusive choice of its own.
            g->knopf[i] = new QRadioButton(QString::fromUtf8(text[i]));
            g->knopf[i]->setObjectName(QStringLiteral("RadioButton") + n + QLatin1String(suffix[i]));
            l->addWidget(g->knopf[i], i, 0);
        }
        g->def = new TGanzzahlFeld;
        g->def->setObjectName(QStringLiteral("Edit") + n + QStringLiteral("Def"));
        g->def->setRange(1, 999);
        // Only a starting value; laden replaces it before the dialog is shown.
        g->def->setValue(300);
        l->addWidget(g->def, 3, 1);
        // The handlers outlive the loop, so they capture these plain pointers and not the loop's
        // own variables.
        QRadioButton* def = g->knopf[3];
        TGanzzahlFeld* edit = g->def;
        connect(def, &QRadioButton::clicked, edit, [edit] { edit->setFocus(); });
        // Comes for numbers set by the program too, not just for typing; laden depends on this.
        connect(edit, &QSpinBox::textChanged, def, [def] { def->setChecked(true); });
        // EditTraegerDefEnter / EditKragarmDefEnter: entering the field (a
        // click into it, its arrows or Tab) chooses its "1 /" button
        connect(qApp, &QApplication::focusChanged, def, [def, edit](QWidget*, QWidget* jetzt) {
            if (jetzt && (jetzt == edit || edit->isAncestorOf(jetzt)))
                def->setChecked(true);
        });
        reihe->addWidget(g->box);
    }
    haupt->addLayout(reihe);
    auto* knoepfe = new QDialogButtonBox;
    ok_ = knoepfe->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("SpeedButtonOK"));
    ok_->setDefault(true);
    abbrechen_ = knoepfe->addButton(QString(), QDialogButtonBox::RejectRole);
    abbrechen_->setObjectName(QStringLiteral("SpeedButtonAbbrechen"));
    haupt->addWidget(knoepfe);
    connect(ok_, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen_, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormSchienenConfig::okClick()
{
    // A field is checked only when its "1 /" button is chosen, so leftover text beside a fixed
    // ratio does not block OK. The first group that fails ends the check.
    for (Gruppe* g : {&traeger_, &kragarm_}) {
        if (!g->knopf[3]->isChecked() || g->def->GetippterWert())
            continue;
        ShowErrorMessage(GanzzahlBereichText(g->def->minimum(), g->def->maximum()));
        g->def->GetipptZeigen();
        return;
    }
    done(1);
}

void TFormSchienenConfig::laden(Gruppe& g, double verhaeltnis)
{
    const Durchbiegung::TWahl w = Durchbiegung::WahlFuer(verhaeltnis);
    // The number goes first: a changed text selects button 3, so in the other order a stored
    // choice of button 1 would show as "1 /".
    g.def->SetWert(w.N);
    g.knopf[w.Knopf]->setChecked(true);
}

double TFormSchienenConfig::lesen(const Gruppe& g)
{
    Durchbiegung::TWahl w;
    for (int i = 0; i < 4; ++i)
        if (g.knopf[i]->isChecked())
            w.Knopf = i;
    // The field may hold unusable text when a fixed ratio is chosen; the last valid number of the
    // spin box then stands in.
    w.N = g.def->GetippterWert().value_or(g.def->value());
    return Durchbiegung::VerhaeltnisFuer(w);
}

bool TFormSchienenConfig::Execute(double* DurchbiegSchiene, double* DurchbiegKonsole)
{
    if (!DurchbiegSchiene || !DurchbiegKonsole)
        return false;
    Translate();
    laden(kragarm_, *DurchbiegKonsole);
    laden(traeger_, *DurchbiegSchiene);
    // Only okClick ends with 1. Cancel gives 2 and Escape 0, and both leave the caller's values
    // alone.
    if (exec() != 1)
        return false;
    *DurchbiegSchiene = lesen(traeger_);
    *DurchbiegKonsole = lesen(kragarm_);
    return true;
}

void TFormSchienenConfig::Translate()
{
    setWindowTitle(GetText(844));
    cap_->setText(GetText(845));
    traeger_.box->setTitle(GetText(846));
    kragarm_.box->setTitle(GetText(847));
    ok_->setText(GetText(848));
    abbrechen_->setText(GetText(849));
}
