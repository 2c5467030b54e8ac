/*
 * Dialog around the choice logic in auswahl_, which holds the state for pipe, insulation, clamp,
 * screw and stud together with the computed loads. A change made by the user goes through
 * ausfuehren: it calls auswahl_, shows an EKolvanti error as a message and then runs anzeigen,
 * which sets the widgets from auswahl_ again. Init has to load the data before ShowModal runs the
 * dialog. While a number is being typed, tippt_ names its field so that anzeigen leaves the text
 * alone. OK closes the dialog only when auswahl_ allows it.
 */
#include "catalogue/ui/UToolRohr.h"

#include "catalogue/RohrBilder.h"

#include "platform/KvError.h"
#include "common/KvHelp.h"
#include "common/MessageVarnik.h"
#include "common/TYPEDEFQV.h"
#include "base/MainStart.h"
#include "base/Sprachauswahl.h"
#include "base/ui/ULogo.h"
#include "platform/ui/KvHtmlCombo.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormRohr* FormRohr = nullptr;

namespace {

// Help context numbers, handed to ShowHelpContext by the help buttons and also stored in the
// property helpContext.
constexpr int HilfeRohr = 122;
constexpr int HilfeRohre = 127;
constexpr int HilfeDaemmung = 128;

// Filling: 0 gas, 1 water.
QPixmap fuellungBild(bool wasser)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    if (wasser) {
        p.setBrush(QColor(0x20, 0x60, 0xE0));
        QPainterPath path;
        // A drop: the first curve runs from the tip down the right side to the bottom, the second
        // back up the left side to the tip.
        path.moveTo(8, 3.5);
        path.cubicTo(12.5, 9, 12, 13, 8, 13);
        path.cubicTo(4, 13, 3.5, 9, 8, 3.5);
        p.drawPath(path);
    } else {
        p.setBrush(QColor(0xF0, 0xD0, 0x40));
        p.drawEllipse(QRectF(4, 4, 8, 8));
    }
    return pm;
}

// Clamp position: 0 on the pipe, 1 on the insulation.
QPixmap schelleBild(bool aufDaemmung)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xD8, 0x90));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(QColor(0x80, 0x88, 0x90));
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    p.setBrush(Qt::NoBrush);
    // The black ring shows where the clamp grips. It is drawn last and without a filling, so both
    // discs stay visible under it: on the outer edge for the insulation, on the inner edge for the
    // pipe.
    p.setPen(QPen(Qt::black, 1.6));
    if (aufDaemmung)
        p.drawEllipse(QRectF(1, 1, 14, 14));
    else
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    return pm;
}

} // namespace

QString TooltipHtml(const QString& hint)
{
    // Matches an indent tag such as <IND x="12"> in any letter case. The number is not used, each
    // tag becomes the same three fixed spaces, because Qt's rich text does not know this tag.
    static const QRegularExpression ind(QStringLiteral("<IND\\s+x=\"\\d+\"\\s*/?>"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString s = hint;
    s.replace(ind, QStringLiteral("&nbsp;&nbsp;&nbsp;"));
    // The outer qt tag makes Qt treat the tooltip as rich text even when the hint itself contains
    // no tag; it also lets long hints wrap.
    return QStringLiteral("<qt>") + s + QStringLiteral("</qt>");
}

QPixmap TFormRohr::StatusBild(bool bestanden)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Colour and sign both carry the result, a green disc with a tick or a red one with a cross,
    // so it can be told without seeing colours.
    p.setBrush(bestanden ? QColor(0x20, 0xA0, 0x30) : QColor(0xD0, 0x20, 0x20));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (bestanden) {
        p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 4.8)}));
    } else {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return pm;
}

TFormRohr::TFormRohr(QWidget* parent) : QDialog(parent)
{
    FormRohr = this;
    setObjectName(QStringLiteral("FormRohr"));
    // CustomizeWindowHint together with the title hint alone asks for a title bar without system
    // menu and close box; the dialog is left through its buttons or Escape.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setModal(true);
    setProperty("helpContext", HilfeRohr);
    LogoStep(lsRohrauswahl);
    // The choice logic reports through this callback and so needs no window of its own.
    auswahl_.Meldung = [](const QString& text) { ShowInformationMessage(text); };

    auto* haupt = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSheetRohre_Schellen = new QWidget;
    TabSheetRohre_Schellen->setObjectName(QStringLiteral("TabSheetRohre_Schellen"));
    PageControl->addTab(TabSheetRohre_Schellen, QString());
    haupt->addWidget(PageControl);

    // The widgets from these helpers have no parent at first; they get one when a layout or tool
    // bar takes them in.
    auto combo = [](const char* name, int breite) {
        auto* c = new KvHtmlComboBox;
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(breite);
        return c;
    };
    auto hilfe = [this](const char* name, int kontext) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("?"));
        b->setAutoRaise(true);
        b->setProperty("helpContext", kontext);
        // The number is captured by value, as the helper's parameter is gone by the time of the
        // click.
        connect(b, &QToolButton::clicked, this, [kontext] { ShowHelpContext(kontext); });
        return b;
    };
    auto label = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // error texts in red, through the palette (a style sheet would give
    // each label a style of its own)
    auto rot = [](QLabel* l) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
        l->setPalette(pal);
    };

    // Grid of four columns: rows 0 to 4 hold the selection boxes over the full width, the picture
    // takes column 0 of rows 5 to 10 with the inputs (rows 5 to 8) and results (9 and 10) beside
    // it, and row 11 shows the selection error.
    auto* g = new QGridLayout(TabSheetRohre_Schellen);
    HTMLComboBoxRohrhersteller = combo("HTMLComboBoxRohrhersteller", 220);
    HTMLComboBoxRohrgroesse = combo("HTMLComboBoxRohrgroesse", 260);
    auto* zeileRohr = new QHBoxLayout;
    zeileRohr->addWidget(HTMLComboBoxRohrhersteller, 2);
    zeileRohr->addWidget(HTMLComboBoxRohrgroesse, 3);
    ToolButtonRohrgefuelltmit = new QToolButton;
    ToolButtonRohrgefuelltmit->setObjectName(QStringLiteral("ToolButtonRohrgefuelltmit"));
    // A click on the button itself switches between the two fillings; the arrow beside it opens
    // the menu, where one is chosen directly. The clamp position button works the same way.
    ToolButtonRohrgefuelltmit->setPopupMode(QToolButton::MenuButtonPopup);
    auto* fuellMenu = new QMenu(this);
    fuellMenu->setObjectName(QStringLiteral("PopupMenuFuellung"));
    Gasgefuellt = fuellMenu->addAction(QIcon(fuellungBild(false)), QString());
    Gasgefuellt->setObjectName(QStringLiteral("Gasgefuellt"));
    Wassergefuellt = fuellMenu->addAction(QIcon(fuellungBild(true)), QString());
    Wassergefuellt->setObjectName(QStringLiteral("Wassergefuellt"));
    ToolButtonRohrgefuelltmit->setMenu(fuellMenu);
    zeileRohr->addWidget(ToolButtonRohrgefuelltmit);
    zeileRohr->addWidget(hilfe("SpeedButtonMedientemp", HilfeDaemmung));
    zeileRohr->addWidget(hilfe("SpeedButtonInfoRohre", HilfeRohre));
    g->addLayout(zeileRohr, 0, 0, 1, 4);

    HTMLComboBoxDaemmung = combo("HTMLComboBoxDaemmung", 300);
    HTMLComboBoxDaemmungDicke = combo("HTMLComboBoxDaemmungDicke", 215);  // "Insulation thickness 100 mm" whole
    auto* zeileIso = new QHBoxLayout;
    zeileIso->addWidget(HTMLComboBoxDaemmung, 3);
    zeileIso->addWidget(HTMLComboBoxDaemmungDicke, 1);
    // The button sits in a bar of its own so that anzeigen can hide both together when there is no
    // insulation.
    ToolBarDaemmung = new QToolBar;
    ToolBarDaemmung->setObjectName(QStringLiteral("ToolBarDaemmung"));
    ToolButtonDaemmung = new QToolButton;
    ToolButtonDaemmung->setObjectName(QStringLiteral("ToolButtonDaemmung"));
    ToolButtonDaemmung->setPopupMode(QToolButton::MenuButtonPopup);
    auto* isoMenu = new QMenu(this);
    isoMenu->setObjectName(QStringLiteral("PopupMenuDaemmung"));
    Schelle_auf_Daemmung_setzen = isoMenu->addAction(QIcon(schelleBild(true)), QString());
    Schelle_auf_Daemmung_setzen->setObjectName(QStringLiteral("Schelle_auf_Daemmung_setzen"));
    Schelle_auf_Rohr_setzen = isoMenu->addAction(QIcon(schelleBild(false)), QString());
    Schelle_auf_Rohr_setzen->setObjectName(QStringLiteral("Schelle_auf_Rohr_setzen"));
    ToolButtonDaemmung->setMenu(isoMenu);
    ToolBarDaemmung->addWidget(ToolButtonDaemmung);
    zeileIso->addWidget(ToolBarDaemmung);
    zeileIso->addWidget(hilfe("SpeedButtonIsolierung", HilfeDaemmung));
    g->addLayout(zeileIso, 1, 0, 1, 4);

    HTMLComboBoxRohrschelle = combo("HTMLComboBoxRohrschelle", 420);
    HTMLComboBoxSchraube = combo("HTMLComboBoxSchraube", 420);
    HTMLComboBoxGewindestift = combo("HTMLComboBoxGewindestift", 420);
    g->addWidget(HTMLComboBoxRohrschelle, 2, 0, 1, 4);
    g->addWidget(HTMLComboBoxSchraube, 3, 0, 1, 4);
    g->addWidget(HTMLComboBoxGewindestift, 4, 0, 1, 4);

    // the picture with its dimension labels
    ImageBefestigung = label("ImageBefestigung");
    // the picture whole inside a frame of one pixel
    ImageBefestigung->setFrameShape(QFrame::Box);
    ImageBefestigung->setLineWidth(1);
    // The 2 extra pixels are the frame, one on each side. The inside then has exactly the size of
    // a RohrBilder picture, and bildAnzeigen need not scale it.
    ImageBefestigung->setFixedSize(RohrBilder::Breite + 2, RohrBilder::Hoehe + 2);
    ImageBefestigung->setAlignment(Qt::AlignCenter);
    // Selecting by object name keeps this style from passing on to the dimension labels, which are
    // children of the picture.
    ImageBefestigung->setStyleSheet(QStringLiteral("QLabel#ImageBefestigung { color: #8c949c; background: white; }"));
    // The three dimension labels lie on the picture at fixed positions, outside any layout.
    // Nothing resizes them by itself, so anzeigen calls adjustSize after each new text.
    DBTextRohrAussen = new QLabel(ImageBefestigung);
    DBTextRohrAussen->setObjectName(QStringLiteral("DBTextRohrAussen"));
    DBTextRohrAussen->move(6, 4);
    DBTextWandst = new QLabel(ImageBefestigung);
    DBTextWandst->setObjectName(QStringLiteral("DBTextWandst"));
    DBTextWandst->move(6, 150);
    LabelDicke_Daemmung = new QLabel(ImageBefestigung);
    LabelDicke_Daemmung->setObjectName(QStringLiteral("LabelDicke_Daemmung"));
    LabelDicke_Daemmung->move(150, 4);
    g->addWidget(ImageBefestigung, 5, 0, 6, 1);

    // span and extra weight, each with its message
    LabelCaptionStuetzweite = label("LabelCaptionStuetzweite");
    EditStuetzweite = new QLineEdit;
    EditStuetzweite->setObjectName(QStringLiteral("EditStuetzweite"));
    EditStuetzweite->setMaximumWidth(90);
    // More than an indicator: a click lets the choice logic correct the span.
    SpeedButtonStatusStuetzeweite = new QToolButton;
    SpeedButtonStatusStuetzeweite->setObjectName(QStringLiteral("SpeedButtonStatusStuetzeweite"));
    SpeedButtonStatusStuetzeweite->setAutoRaise(true);
    SpeedButtonStatusStuetzeweite->setIconSize(QSize(16, 16));
    LabelFehlerStuetzweite = label("LabelFehlerStuetzweite");
    rot(LabelFehlerStuetzweite);
    LabelFehlerStuetzweite->setWordWrap(true);
    auto* zeileSpanne = new QHBoxLayout;
    zeileSpanne->addWidget(EditStuetzweite);
    zeileSpanne->addWidget(new QLabel(QStringLiteral("m")));
    zeileSpanne->addWidget(SpeedButtonStatusStuetzeweite);
    zeileSpanne->addStretch(1);
    g->addWidget(LabelCaptionStuetzweite, 5, 1);
    g->addLayout(zeileSpanne, 5, 2, 1, 2);
    g->addWidget(LabelFehlerStuetzweite, 6, 1, 1, 3);

    LabelCaptionZusatzgewicht = label("SpeedButtonZusatzgewicht");
    Editzusatzgewicht = new QLineEdit;
    Editzusatzgewicht->setObjectName(QStringLiteral("Editzusatzgewicht"));
    Editzusatzgewicht->setMaximumWidth(90);
    LabelFehlerZusatzgewicht = label("LabelFehlerZusatzgewicht");
    rot(LabelFehlerZusatzgewicht);
    LabelFehlerZusatzgewicht->setWordWrap(true);
    auto* zeileZusatz = new QHBoxLayout;
    zeileZusatz->addWidget(Editzusatzgewicht);
    zeileZusatz->addWidget(new QLabel(QStringLiteral("kg")));
    zeileZusatz->addWidget(hilfe("SpeedButtonZusGewicht", HilfeRohr));
    zeileZusatz->addStretch(1);
    g->addWidget(LabelCaptionZusatzgewicht, 7, 1);
    g->addLayout(zeileZusatz, 7, 2, 1, 2);
    g->addWidget(LabelFehlerZusatzgewicht, 8, 1, 1, 3);

    // results
    auto* ergebnis = new QGridLayout;
    LabelCaptionGewicht_pro = label("LabelCaptionGewicht_pro");
    LabelCaptionSum_Gewicht = label("LabelCaptionSum_Gewicht");
    LabelCaptionLast = label("LabelCaptionLast");
    LabelCaptionZul_Last = label("LabelCaptionZul_Last");
    LabelCaptionZulStuetzweite = label("LabelCaptionZulStuetzweite");
    LabelGewicht_pro_Meter = label("LabelGewicht_pro_Meter");
    LabelSum_Gewicht = label("LabelSum_Gewicht");
    LabelLast = label("LabelLast");
    LabelZul_Last = label("LabelZul_Last");
    LabelZul_Stuetzweite = label("LabelZul_Stuetzweite");
    ImageStatusLast = label("ImageStatusLast");
    ImageGeometrie = label("ImageGeometrie");
    ImageGeometrieOK = label("ImageGeometrieOK");
    // The position in this array is the row in the result grid. The load's status icon is put into
    // row 2 and the geometry check into row 5 by number, so a change of order or length here has
    // to be carried over there.
    const std::array<std::pair<QLabel*, QLabel*>, 5> reihen{{{LabelCaptionGewicht_pro, LabelGewicht_pro_Meter},
                                                            {LabelCaptionSum_Gewicht, LabelSum_Gewicht},
                                                            {LabelCaptionLast, LabelLast},
                                                            {LabelCaptionZul_Last, LabelZul_Last},
                                                            {LabelCaptionZulStuetzweite, LabelZul_Stuetzweite}}};
    for (int i = 0; i < int(reihen.size()); ++i) {
        ergebnis->addWidget(reihen[i].first, i, 0);
        reihen[i].second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        reihen[i].second->setMinimumWidth(90);
        ergebnis->addWidget(reihen[i].second, i, 1);
    }
    ergebnis->addWidget(ImageStatusLast, 2, 2);
    auto* geo = new QHBoxLayout;
    ImageGeometrie->setPixmap(schelleBild(true));
    geo->addWidget(ImageGeometrie);
    geo->addWidget(ImageGeometrieOK);
    geo->addStretch(1);
    ergebnis->addLayout(geo, 5, 0, 1, 3);
    g->addLayout(ergebnis, 9, 1, 2, 3);

    LabelAuswahlFehler = label("LabelAuswahlFehler");
    rot(LabelAuswahlFehler);
    LabelAuswahlFehler->setWordWrap(true);
    g->addWidget(LabelAuswahlFehler, 11, 0, 1, 4);

    // The box's accepted and rejected signals are not connected; only the click handlers below
    // close the dialog, which lets OK refuse.
    auto* knoepfe = new QDialogButtonBox;
    SpeedButtonOK = knoepfe->addButton(QString(), QDialogButtonBox::AcceptRole);
    SpeedButtonOK->setObjectName(QStringLiteral("SpeedButtonOK"));
    SpeedButtonOK->setDefault(true);
    SpeedButtonAbbrechen = knoepfe->addButton(QString(), QDialogButtonBox::RejectRole);
    SpeedButtonAbbrechen->setObjectName(QStringLiteral("SpeedButtonAbbrechen"));
    SpeedButtonHilfe = knoepfe->addButton(QString(), QDialogButtonBox::HelpRole);
    SpeedButtonHilfe->setObjectName(QStringLiteral("SpeedButtonHilfe"));
    haupt->addWidget(knoepfe);
    connect(SpeedButtonOK, &QPushButton::clicked, this, [this] {
        // Asked again at the click, as the button's enabled state dates from the last anzeigen.
        if (auswahl_.OkErlaubt())
            done(1);
    });
    connect(SpeedButtonAbbrechen, &QPushButton::clicked, this, [this] { done(2); });
    connect(SpeedButtonHilfe, &QPushButton::clicked, this, [] { ShowHelpContext(HilfeRohr); });

    // Connects a selection box to the method of auswahl_ that takes its index. The index is -1
    // when the box has no current item, and it is passed on as it is.
    auto waehlen = [this](KvHtmlComboBox* c, void (TRohrAuswahl::*f)(int)) {
        // The inner function may capture by reference, because ausfuehren calls it before the
        // handler returns.
        connect(c, &QComboBox::currentIndexChanged, this, [this, f](int i) { ausfuehren([&] { (auswahl_.*f)(i); }); });
    };
    waehlen(HTMLComboBoxRohrhersteller, &TRohrAuswahl::HerstellerWaehlen);
    waehlen(HTMLComboBoxRohrgroesse, &TRohrAuswahl::RohrgroesseWaehlen);
    waehlen(HTMLComboBoxDaemmung, &TRohrAuswahl::DaemmungWaehlen);
    waehlen(HTMLComboBoxDaemmungDicke, &TRohrAuswahl::DaemmDickeWaehlen);
    waehlen(HTMLComboBoxRohrschelle, &TRohrAuswahl::SchelleWaehlen);
    waehlen(HTMLComboBoxSchraube, &TRohrAuswahl::SchraubeWaehlen);
    waehlen(HTMLComboBoxGewindestift, &TRohrAuswahl::GewindestiftWaehlen);
    connect(ToolButtonRohrgefuelltmit, &QToolButton::clicked, this,
            [this] { ausfuehren([&] { auswahl_.FuellungUmschalten(); }); });
    // The menu entries set a fixed state, so choosing the one already active does not toggle it.
    connect(Gasgefuellt, &QAction::triggered, this, [this] { ausfuehren([&] { auswahl_.SetWassergefuellt(false); }); });
    connect(Wassergefuellt, &QAction::triggered, this, [this] { ausfuehren([&] { auswahl_.SetWassergefuellt(true); }); });
    connect(ToolButtonDaemmung, &QToolButton::clicked, this,
            [this] { ausfuehren([&] { auswahl_.SchelleAufRohrUmschalten(); }); });
    connect(Schelle_auf_Daemmung_setzen, &QAction::triggered, this,
            [this] { ausfuehren([&] { auswahl_.SetSchelleAufRohr(false); }); });
    connect(Schelle_auf_Rohr_setzen, &QAction::triggered, this,
            [this] { ausfuehren([&] { auswahl_.SetSchelleAufRohr(true); }); });
    // textEdited is not sent for setText, so the texts written by anzeigen do not come back here
    // as input.
    connect(EditStuetzweite, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Marks the field for the length of this call and resets the mark even if an exception
        // passes through. Without it anzeigen would replace a half-typed number with the formatted
        // one under the cursor.
        const QScopedValueRollback<QLineEdit*> r(tippt_, EditStuetzweite);
        ausfuehren([&] { auswahl_.SetStuetzweiteText(t); });
    });
    // Sent on Enter or when the field loses focus. tippt_ is no longer set then, so anzeigen may
    // replace the typed text with the formatted value, unless there is an error.
    connect(EditStuetzweite, &QLineEdit::editingFinished, this, [this] { anzeigen(); });
    connect(Editzusatzgewicht, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QScopedValueRollback<QLineEdit*> r(tippt_, Editzusatzgewicht);
        ausfuehren([&] { auswahl_.SetZusatzgewichtText(t); });
    });
    connect(Editzusatzgewicht, &QLineEdit::editingFinished, this, [this] { anzeigen(); });
    connect(SpeedButtonStatusStuetzeweite, &QToolButton::clicked, this,
            [this] { ausfuehren([&] { auswahl_.StuetzweiteKorrigieren(); }); });

    if (FormLG)
        FormLG->SetTranslateTarget(TTranslateTarget::Rohr, this, [this] { Translate(); });
    // Needs the widgets and menu entries created above. It sets only the fixed texts; the values
    // appear with the anzeigen call in Init.
    Translate();
}

TFormRohr::~TFormRohr()
{
    // Leaves the global pointer alone when it already names another instance of this form.
    if (FormRohr == this)
        FormRohr = nullptr;
}

// Runs one user action of the choice logic and shows the new state; its
// errors are shown here, so that none leaves the event handler.
template <class F>
void TFormRohr::ausfuehren(F&& f)
{
    try {
        // Only EKolvanti is caught here; an exception of another type passes through, and anzeigen
        // is then skipped.
        f();
    } catch (const EKolvanti& e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
    // Runs after a caught error too, so a box whose choice was refused goes back to what auswahl_
    // holds.
    anzeigen();
}

void TFormRohr::Init(const TRohrbefestigungDaten& Daten, const TRohrKontext& Kontext, int Position)
{
    // With OhneAnzeige set only the choice logic is loaded; neither the cursor nor a widget is
    // touched.
    if (auswahl_.OhneAnzeige) {
        auswahl_.Init(Daten, Kontext, Position);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auswahl_.Init(Daten, Kontext, Position);
    } catch (...) {
        // Override cursors are stacked, so each one set has to be taken back once, on this path
        // too; otherwise the wait cursor would stay. The caller gets the exception, and the
        // widgets keep what they showed before.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    {
        // The two texts are written here directly because anzeigen passes over a field whose value
        // has an error; text from an earlier use of the form could otherwise stay. The blockers
        // keep the fields' own signals quiet meanwhile.
        const QSignalBlocker b1(EditStuetzweite);
        const QSignalBlocker b2(Editzusatzgewicht);
        EditStuetzweite->setText(auswahl_.StuetzweiteText());
        Editzusatzgewicht->setText(auswahl_.ZusatzgewichtText());
    }
    anzeigen();
}

int TFormRohr::ShowModal()
{
    // Centres the dialog over its parent's window, or over the active window when it has no
    // parent. With neither, its position is left as it is.
    if (auto* mitte = parentWidget() ? parentWidget()->window() : QApplication::activeWindow())
        move(mitte->geometry().center() - rect().center());
    const int r = exec();
    // Escape ends exec with 0, which counts as Cancel, so callers see only 1 or 2.
    return r == 1 ? 1 : 2;
}

void TFormRohr::Translate()
{
    auswahl_.Translate();
    setWindowTitle(GetText(181));
    PageControl->setTabText(0, GetText(182));
    // General tooltips for the time before Init; for the manufacturer, pipe, insulation, clamp and
    // screw boxes anzeigen later puts the hints of the current choice in their place.
    HTMLComboBoxRohrhersteller->setToolTip(GetText(183));
    HTMLComboBoxRohrgroesse->setToolTip(GetText(185));
    HTMLComboBoxDaemmung->setToolTip(GetText(187));
    HTMLComboBoxDaemmungDicke->setToolTip(GetText(190));
    for (KvHtmlComboBox* c : {HTMLComboBoxRohrschelle, HTMLComboBoxSchraube, HTMLComboBoxGewindestift})
        c->setToolTip(GetText(57));
    Editzusatzgewicht->setToolTip(GetText(193));
    LabelCaptionZusatzgewicht->setText(GetText(193));
    LabelCaptionZusatzgewicht->setToolTip(GetText(859));
    LabelCaptionStuetzweite->setText(GetText(550) + QLatin1Char(':'));
    LabelCaptionGewicht_pro->setText(GetText(198));
    LabelCaptionSum_Gewicht->setText(GetText(199));
    LabelCaptionLast->setText(GetText(200));
    LabelCaptionZul_Last->setText(GetText(201));
    LabelCaptionZulStuetzweite->setText(GetText(202));
    SpeedButtonOK->setText(GetText(22));
    SpeedButtonAbbrechen->setText(GetText(23));
    SpeedButtonHilfe->setText(GetText(78));
    Gasgefuellt->setText(GetText(203));
    Wassergefuellt->setText(GetText(189));
    Schelle_auf_Daemmung_setzen->setText(GetText(204));
    Schelle_auf_Rohr_setzen->setText(GetText(205));
    LabelGewicht_pro_Meter->setToolTip(GetText(371));
    LabelSum_Gewicht->setToolTip(GetText(370));
    ImageGeometrie->setToolTip(GetText(860));
}

// Sets the widgets from auswahl_ and changes nothing in it. It runs after each action, down to a
// single typed character, so expensive steps such as loading the picture need a check of their
// own.
void TFormRohr::anzeigen()
{
    const TRohrAuswahl& a = auswahl_;
    // Items, index and enabled state are taken from the same list object, so a box cannot show an
    // index that belongs to an earlier list.
    const auto liste = [](KvHtmlComboBox* c, const TAuswahlListe& l) {
        c->SetItems(l.Items, l.ItemIndex);
        c->setEnabled(l.Enabled);
    };
    liste(HTMLComboBoxRohrhersteller, a.Hersteller());
    liste(HTMLComboBoxRohrgroesse, a.Rohre());
    liste(HTMLComboBoxDaemmung, a.Daemmungen());
    liste(HTMLComboBoxDaemmungDicke, a.DaemmDicken());
    liste(HTMLComboBoxRohrschelle, a.Schellen());
    liste(HTMLComboBoxSchraube, a.Schrauben());
    liste(HTMLComboBoxGewindestift, a.Gewindestifte());
    // Thickness and clamp position have a meaning only with insulation; without it they are
    // hidden, not just disabled.
    HTMLComboBoxDaemmungDicke->setVisible(a.MitDaemmung());
    ToolBarDaemmung->setVisible(a.MitDaemmung());

    ToolButtonRohrgefuelltmit->setEnabled(a.FuellungEnabled());
    // The water picture needs both conditions: while the filling cannot be chosen, the button
    // shows gas whatever the stored state is.
    ToolButtonRohrgefuelltmit->setIcon(QIcon(fuellungBild(a.Wassergefuellt() && a.FuellungEnabled())));
    ToolButtonRohrgefuelltmit->setToolTip(GetText(a.Wassergefuellt() ? 189 : 203));
    // Picture and tooltip show the present position, not the one a click would lead to. With the
    // clamp on the pipe that is the inner ring and text 205, the same text as in the menu.
    ToolButtonDaemmung->setIcon(QIcon(schelleBild(!a.SchelleAufRohr())));
    ToolButtonDaemmung->setToolTip(GetText(a.SchelleAufRohr() ? 205 : 204));

    // The hints describe chosen articles, which exist only after Init; before that the general
    // tooltips from Translate remain.
    if (a.Initialisiert()) {
        HTMLComboBoxRohrhersteller->setToolTip(TooltipHtml(a.HinweisHersteller()));
        HTMLComboBoxRohrgroesse->setToolTip(TooltipHtml(a.HinweisHersteller()));
        HTMLComboBoxDaemmung->setToolTip(TooltipHtml(a.HinweisDaemmung()));
        HTMLComboBoxDaemmungDicke->setToolTip(TooltipHtml(a.HinweisDaemmung()));
        HTMLComboBoxRohrschelle->setToolTip(TooltipHtml(a.HinweisSchelle()));
        HTMLComboBoxSchraube->setToolTip(TooltipHtml(a.HinweisSchraube()));
        LabelZul_Last->setToolTip(TooltipHtml(GetText(372) + QStringLiteral("<BR>") + a.HinweisZulLast()));
        ImageGeometrieOK->setToolTip(TooltipHtml(a.HinweisGeometrie()));
    }
    DBTextRohrAussen->setText(QStringLiteral("Ø ") + a.AussenText() + QStringLiteral(" mm"));
    DBTextRohrAussen->adjustSize();
    DBTextWandst->setText(a.WandText() + QStringLiteral(" mm"));
    DBTextWandst->adjustSize();
    // Shown only with insulation, like the thickness box, as the picture has no such dimension
    // otherwise.
    LabelDicke_Daemmung->setVisible(a.MitDaemmung());
    LabelDicke_Daemmung->setText(a.DickeText() + QStringLiteral(" mm"));
    LabelDicke_Daemmung->adjustSize();

    // the edit being typed into keeps the user's text until it is left
    if (tippt_ != EditStuetzweite && a.StuetzweiteFehler().isEmpty() && EditStuetzweite->text() != a.StuetzweiteText())
        EditStuetzweite->setText(a.StuetzweiteText());
    // A text with an error also stays, so that the user can correct it beside its message. An
    // equal text is not set again, because setText would move the cursor to the end and drop the
    // undo history.
    if (tippt_ != Editzusatzgewicht && a.ZusatzgewichtFehler().isEmpty()
        && Editzusatzgewicht->text() != a.ZusatzgewichtText())
        Editzusatzgewicht->setText(a.ZusatzgewichtText());
    LabelFehlerStuetzweite->setText(a.StuetzweiteFehler());
    // An empty message hides its label, so no blank line stays behind; the other two error labels
    // follow the same rule.
    LabelFehlerStuetzweite->setVisible(!a.StuetzweiteFehler().isEmpty());
    LabelFehlerZusatzgewicht->setText(a.ZusatzgewichtFehler());
    LabelFehlerZusatzgewicht->setVisible(!a.ZusatzgewichtFehler().isEmpty());
    LabelAuswahlFehler->setText(a.AuswahlFehler());
    LabelAuswahlFehler->setVisible(!a.AuswahlFehler().isEmpty());

    LabelGewicht_pro_Meter->setText(a.GewichtProMeterText());
    LabelSum_Gewicht->setText(a.GewichtSpanneText());
    LabelLast->setText(a.LastText());
    LabelZul_Last->setText(a.ZulLastText());
    LabelZul_Stuetzweite->setText(a.KatalogSpanneText());
    SpeedButtonStatusStuetzeweite->setIcon(QIcon(StatusBild(a.StuetzweiteOK())));
    // Holds the result shown by the icon as a plain value that can be read back; the load and
    // geometry icons do the same.
    SpeedButtonStatusStuetzeweite->setProperty("Bestanden", a.StuetzweiteOK());
    ImageStatusLast->setPixmap(StatusBild(a.LastOK()));
    ImageStatusLast->setProperty("Bestanden", a.LastOK());
    // no check without a valid load
    ImageStatusLast->setVisible(a.ErgebnisGueltig());
    ImageGeometrieOK->setPixmap(StatusBild(a.GeometrieOK()));
    ImageGeometrieOK->setProperty("Bestanden", a.GeometrieOK());
    // Disables OK while the choice is not allowed; the click handler asks the same question once
    // more.
    SpeedButtonOK->setEnabled(a.OkErlaubt());
    bildAnzeigen();
}

// The picture of pipe, insulation and filling from the folder image1 of the
// program folder; none when the file is not there.
void TFormRohr::bildAnzeigen()
{
    const QString datei = QDir(ProgrammPfad).filePath(QStringLiteral("image1/") + auswahl_.Bilddatei());
    // The path last handled is kept in the property Datei, so typing in a field does not load the
    // same picture again and again.
    if (ImageBefestigung->property("Datei").toString() == datei)
        return;
    // Stored before loading, so a missing file is not looked for again until the choice asks for
    // another name.
    ImageBefestigung->setProperty("Datei", datei);
    QPixmap pm;
    if (QFileInfo::exists(datei))
        pm.load(datei);
    // Covers a missing file as well as one that cannot be read as a picture. The old picture has
    // to go, as it would show a different pipe.
    if (pm.isNull()) {
        ImageBefestigung->clear();
        return;
    }
    // drawn for the picture area; scaled down only where the frame leaves less
    const QSize platz = ImageBefestigung->contentsRect().size();
    // Either side being too large is enough, and the proportions are kept: a picture of 400 by 100
    // in an area of 200 by 100 becomes 200 by 50. Smaller pictures are never enlarged, they are
    // centred by the label's alignment.
    if (pm.width() > platz.width() || pm.height() > platz.height())
        pm = pm.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ImageBefestigung->setPixmap(pm);
}
