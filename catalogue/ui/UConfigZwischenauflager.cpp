/*
 * Runs the dialog for two distances in millimetres and, where a threaded rod record comes with
 * them, for the choice of that rod. Init loads auswahl_ and sets up the fields from it. A rod
 * choice goes to auswahl_ at once, while the distances stay in the fields until GetPositionen
 * collects them; OK therefore stores the typed values in the fields before it closes with 1.
 * Cancelling goes through reject, which lets auswahl_ undo its changes and closes with 2.
 */
#include "catalogue/ui/UConfigZwischenauflager.h"

#include "platform/KvError.h"
#include "base/Sprachauswahl.h"
#include "base/ui/GanzzahlFeld.h"
#include "platform/ui/KvHtmlCombo.h"
#include "common/KvHelp.h"
#include "common/MessageVarnik.h"

namespace {
// the dialog's help page, and that of the threaded rods
constexpr int HilfeDialog = 122;
constexpr int HilfeGewindestab = 130;
} // namespace

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the widgets without captions, limits or list items; these depend on the language and the
// records and come with Init.
TFormZwischenauflagerConfig::TFormZwischenauflagerConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormZwischenauflagerConfig"));
    setProperty("helpContext", HilfeDialog);
    auswahl_.Meldung = [](const QString& text) { ShowInformationMessage(text); };
    auto* haupt = new QVBoxLayout(this);
    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("PageControl1"));
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet1"));
    seiten_->addTab(seite, QString());
    haupt->addWidget(seiten_);
    auto* g = new QGridLayout(seite);
    capGewinde_ = new QLabel;
    capGewinde_->setObjectName(QStringLiteral("LabelCapGewindest"));
    gewinde_ = new KvHtmlComboBox;
    gewinde_->setObjectName(QStringLiteral("HTMLComboGewindestangen"));
    gewinde_->setMinimumWidth(348);
    capAbstand_ = new QLabel;
    capAbstand_->setObjectName(QStringLiteral("LabelCapAbstand"));
    info_ = new QToolButton;
    info_->setObjectName(QStringLiteral("SpeedButtonInfoGewindest"));
    info_->setText(QStringLiteral("?"));
    info_->setAutoRaise(true);
    // These three point to the rods' help page instead of the dialog's own. The casts give the
    // list one common type.
    for (QWidget* w : {static_cast<QWidget*>(capGewinde_), static_cast<QWidget*>(gewinde_), static_cast<QWidget*>(info_)})
        w->setProperty("helpContext", HilfeGewindestab);
    g->addWidget(capGewinde_, 0, 0, 1, 3);
    auto* zeileGewinde = new QHBoxLayout;
    zeileGewinde->addWidget(gewinde_, 1);
    zeileGewinde->addWidget(info_);
    g->addLayout(zeileGewinde, 1, 0, 1, 3);
    g->addWidget(capAbstand_, 2, 0, 1, 3);
    for (int i = 0; i < 2; ++i) {
        zw_[i] = new TGanzzahlFeld;
        zw_[i]->setObjectName(QStringLiteral("AdvSpinEditZw%1").arg(i));
        // The arrows move by 10, for example from 250 to 260; values in between can still be
        // typed.
        zw_[i]->setSingleStep(10);
        g->addWidget(zw_[i], 3, i);
    }
    g->addWidget(new QLabel(QStringLiteral("[mm]")), 3, 2);
    auto* knoepfe = new QDialogButtonBox;
    ok_ = knoepfe->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    ok_->setObjectName(QStringLiteral("SpeedButtonOK"));
    abbrechen_ = knoepfe->addButton(QString(), QDialogButtonBox::RejectRole);
    abbrechen_->setObjectName(QStringLiteral("SpeedButtonAbbrechen"));
    hilfe_ = knoepfe->addButton(QString(), QDialogButtonBox::HelpRole);
    hilfe_->setObjectName(QStringLiteral("SpeedButtonHilfe"));
    haupt->addWidget(knoepfe);
    // The fields are handled in order. With a maximum of 1000 and 400 and 1200 typed, 400 is
    // stored in the first field, then the second is refused and the dialog stays open.
    connect(ok_, &QPushButton::clicked, this, [this] {
        // a distance beyond the beam is refused with the range, not cut
        for (TGanzzahlFeld* zw : zw_) {
            const std::optional<int> v = zw->GetippterWert();
            if (!v) {
                TranslatedMessageDlg(GanzzahlBereichText(zw->minimum(), zw->maximum()), TMsgDlgType::mtWarning,
                                     {TMsgDlgBtn::mbOK}, 0);
                zw->GetipptZeigen();
                // Leaves the handler before done(1), so the user can correct the entry.
                return;
            }
            zw->SetWert(*v);
        }
        done(1);
    });
    // Goes through reject and not straight to done, since the rod record has to be restored first.
    connect(abbrechen_, &QPushButton::clicked, this, [this] { reject(); });
    connect(hilfe_, &QPushButton::clicked, this, [] { ShowHelpContext(HilfeDialog); });
    connect(info_, &QToolButton::clicked, this, [] { ShowHelpContext(HilfeGewindestab); });
    // Errors are shown here because an exception must not pass through Qt's signal handling.
    connect(gewinde_, &QComboBox::currentIndexChanged, this, [this](int index) {
        try {
            auswahl_.GewindeWaehlen(index);
        } catch (const EKolvanti& e) {
            ShowErrorMessage(QString::fromStdString(e.what()));
        }
    });
}

// auswahl_ comes first, as the limits, distances, hints and rod list below are all read from it.
// Can be called again for another beam, since each field is set anew.
void TFormZwischenauflagerConfig::Init(const std::array<std::int32_t, 2>& Positionen, TGewindestabDaten* Gewindestab,
                                       int Laenge)
{
    auswahl_.Init(Positionen, Gewindestab, Laenge);
    for (int i = 0; i < 2; ++i) {
        // The range is set before the value, so that the distance is held against the limits of
        // this beam and not those of an earlier call.
        zw_[i]->setRange(0, auswahl_.Maximum());
        zw_[i]->SetWert(auswahl_.Abstand(i));
        zw_[i]->setToolTip(auswahl_.AbstandHint());
    }
    // Without a rod record the rod row disappears and only the two distances remain.
    const bool mitStab = auswahl_.MitGewindestab();
    capGewinde_->setVisible(mitStab);
    gewinde_->setVisible(mitStab);
    info_->setVisible(mitStab);
    gewinde_->SetItems(auswahl_.Gewinde().Items, auswahl_.Gewinde().ItemIndex);
    gewinde_->setToolTip(auswahl_.Gewinde().Hint);
    // Lets the user start typing the first distance as soon as the dialog opens.
    zw_[0]->setFocus();
    Translate();
}

void TFormZwischenauflagerConfig::reject()
{
    // Cancel, Escape and the close box leave the rod record as it was
    auswahl_.Abbrechen();
    done(2);
}

// Meant for use after OK, whose handler has stored the typed numbers in the fields. Both are
// passed to auswahl_ before it is asked for the positions, because until then it does not know the
// user's entries.
std::array<std::int32_t, 2> TFormZwischenauflagerConfig::GetPositionen()
{
    auswahl_.SetAbstand(0, zw_[0]->value());
    auswahl_.SetAbstand(1, zw_[1]->value());
    return auswahl_.GetPositionen();
}

void TFormZwischenauflagerConfig::Translate()
{
    setWindowTitle(GetText(973));
    capGewinde_->setText(GetText(974));
    capAbstand_->setText(GetText(975) + QLatin1Char(':'));
    ok_->setText(GetText(22));
    abbrechen_->setText(GetText(23));
    hilfe_->setText(GetText(20));
    // The dialog has a single page, so the current index is that page's.
    seiten_->setTabText(seiten_->currentIndex(), GetText(978));
}
