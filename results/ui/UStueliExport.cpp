/*
 * Asks for a file name and writes the rows of a tree view into a spreadsheet. The constructor
 * builds the widgets and restores the last file name and the tick for opening the file; the caller
 * then sets Grid and WithImages and runs the dialog. OK stores both settings, asks before
 * replacing an existing file, fills StringGridExport through WriteHeader and then WriteRows, and
 * hands it to XlsxSchreiben. A declined overwrite closes the dialog, while an EKolvanti raised
 * during writing leaves it open for another try.
 */
#include "results/ui/UStueliExport.h"

#include "platform/KvError.h"
#include "common/KvHelp.h"
#include "common/MessageVarnik.h"
#include "common/RegistryAdvanced.h"
#include "base/Sprachauswahl.h"
#include "base/USettings.h"
#include "results/UStuecklisteAnsicht.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString WertExportFile = QStringLiteral("ExportFile");
const QString WertExecuteExport = QStringLiteral("ExecuteExport");
constexpr int HilfeExport = 111;

// Builds a new settings object on each call; the callers hold it in a block of its own, so it is
// gone before any message box or file work starts.
TRegistryAdvanced Einstellungen()
{
    return TRegistryAdvanced(KvReg::Firm, KvReg::Product, KvReg::Version, KvReg::Allgemein);
}

// Wait cursor for the length of a scope. Qt keeps override cursors on a stack, so each set needs
// exactly one restore; a copy would restore twice, hence the deleted copy operations.
class TSanduhr {
public:
    TSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSanduhr() { QApplication::restoreOverrideCursor(); }
    TSanduhr(const TSanduhr&) = delete;
    TSanduhr& operator=(const TSanduhr&) = delete;
};

QString Filter()
{
    // The dot is added here because StueliExportEndung is also passed to setDefaultSuffix as the
    // bare extension.
    return GetText(961) + QStringLiteral(" (*.") + StueliExportEndung + QStringLiteral(")");
}

} // namespace

TFormStueliExport::TFormStueliExport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStueliExport"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);

    LabelExportFile = new QLabel(this);
    LabelExportFile->setObjectName(QStringLiteral("LabelExportFile"));
    layout->addWidget(LabelExportFile);
    auto* row = new QHBoxLayout;
    EditExportFile = new QLineEdit(this);
    EditExportFile->setObjectName(QStringLiteral("EditExportFile"));
    EditExportFile->setMinimumWidth(380);
    LabelExportFile->setBuddy(EditExportFile);
    row->addWidget(EditExportFile, 1);
    ButtonDatei = new QToolButton(this);
    ButtonDatei->setObjectName(QStringLiteral("ButtonDatei"));
    ButtonDatei->setText(QStringLiteral("..."));
    row->addWidget(ButtonDatei);
    layout->addLayout(row);

    CheckBoxShowFile = new QCheckBox(this);
    CheckBoxShowFile->setObjectName(QStringLiteral("CheckBoxShowFile"));
    layout->addWidget(CheckBoxShowFile);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonOK->setEnabled(false);
    buttons->addWidget(ButtonOK);
    ButtonAbbrechen = new QPushButton(this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonAbbrechen);
    ButtonHilfe = new QPushButton(this);
    ButtonHilfe->setObjectName(QStringLiteral("ButtonHilfe"));
    buttons->addWidget(ButtonHilfe);
    setProperty("helpContext", HilfeExport);
    layout->addLayout(buttons);

    // Connected before the stored name is loaded, so loading a name already runs
    // EditExportFileChange.
    connect(EditExportFile, &QLineEdit::textChanged, this, &TFormStueliExport::EditExportFileChange);
    connect(ButtonDatei, &QToolButton::clicked, this, &TFormStueliExport::ButtonDateiClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormStueliExport::ButtonOKClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHilfe, &QPushButton::clicked, this, [] { ShowHelpContext(HilfeExport); });

    // FormCreate
    WithImages = false;
    {
        const TRegistryAdvanced reg = Einstellungen();
        EditExportFile->setText(reg.ReadStrDef(WertExportFile, QString()));
        // Without a stored value the box starts ticked.
        CheckBoxShowFile->setChecked(reg.ReadBoolDef(WertExecuteExport, true));
    }
    Translate();
    // Setting an empty text on an empty edit emits no textChanged, so the state of OK is set here
    // explicitly.
    EditExportFileChange();
}

TFormStueliExport::~TFormStueliExport() = default;

// Returns Accepted after a finished export, Rejected after Cancel or a declined overwrite.
int TFormStueliExport::Execute()
{
    return exec();
}

void TFormStueliExport::Translate()
{
    setWindowTitle(GetText(959));
    LabelExportFile->setText(GetText(960) + QStringLiteral(":"));
    EditExportFile->setToolTip(Filter());
    CheckBoxShowFile->setText(GetText(962));
    ButtonOK->setText(GetText(22));
    ButtonAbbrechen->setText(GetText(23));
    ButtonHilfe->setText(GetText(78));
}

void TFormStueliExport::EditExportFileChange()
{
    // A name of blanks only counts as empty and keeps OK disabled.
    ButtonOK->setEnabled(!EditExportFile->text().trimmed().isEmpty());
}

QString TFormStueliExport::DateiName() const
{
    return ExportDateiName(EditExportFile->text());
}

void TFormStueliExport::ButtonDateiClick()
{
    // a name without its folder starts where projects are opened and saved
    QString Start = DateiName();
    // A bare name such as "liste.xlsx" is looked up in the project folder, an absolute path is
    // used as it stands, and an empty name just opens that folder.
    if (Start.isEmpty() || QFileInfo(Start).isRelative())
        Start = QDir(ProjektOrdner()).filePath(Start);
    QFileDialog Dialog(this, GetText(959), Start, Filter());
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setDefaultSuffix(StueliExportEndung);
    // The overwrite question is asked once, when the file is written.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Setting the text emits textChanged, which also brings OK up to date.
    if (Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty())
        EditExportFile->setText(QDir::toNativeSeparators(Dialog.selectedFiles().constFirst()));
}

void TFormStueliExport::WriteHeader()
{
    // Clears what an earlier failed attempt left behind. This is why WriteHeader has to run before
    // WriteRows: the other way round it would discard the rows.
    StringGridExport = {};
    // Grid turns null by itself if the tree is destroyed; the sheet then stays empty. The leading
    // :: is needed because the member of the same name hides the free function.
    if (Grid && Grid->model())
        ::WriteHeader(*Grid->model(), WithImages, StringGridExport);
}

void TFormStueliExport::WriteRows()
{
    if (!Grid || !Grid->model())
        return;
    // The parts-list model is read through its own text role, any other model through the plain
    // display text.
    const int Rolle = qobject_cast<const TStuecklisteModell*>(Grid->model()) ? int(TStuecklisteModell::HtmlTextRolle)
                                                                              : int(Qt::DisplayRole);
    ::WriteRows(*Grid->model(), Rolle, StringGridExport);
}

void TFormStueliExport::ButtonOKClick()
{
    // Taken once, so that the stored setting, the overwrite question, the written file and the
    // opened file all use the same name.
    const QString Datei = DateiName();
    {
        // Stored before the question and the writing, so the choice is remembered even if the
        // export is declined or fails.
        TRegistryAdvanced reg = Einstellungen();
        reg.WriteStr(WertExportFile, Datei);
        reg.WriteBoolValue(WertExecuteExport, CheckBoxShowFile->isChecked());
    }
    if (!Datei.isEmpty()) {
        if (QFileInfo::exists(Datei)
            && TranslatedMessageDlg(UeberschreibenFrage(GetText(963), QDir::toNativeSeparators(Datei)),
                                    TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0)
                != mrYes) {
            reject();
            return;
        }
        try {
            // Lives inside the try block: on an exception it is destroyed before the handler runs,
            // so the error message appears with the normal cursor.
            TSanduhr Sanduhr;
            WriteHeader();
            WriteRows();
            XlsxSchreiben(StringGridExport, Datei, StueliExportBlattname);
        } catch (const EKolvanti& e) {
            // The old file, if any, is untouched; the user may choose another
            // name.
            TranslatedMessageDlg(GetText(1221) + QStringLiteral("\n\n") + QString::fromUtf8(e.what()),
                                 TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
            return;
        }
        // The URL needs an absolute path, so a relative name is resolved against the working
        // directory. Failing to open the file only warns, as the export itself is already done.
        if (CheckBoxShowFile->isChecked()
            && !QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(Datei).absoluteFilePath())))
            TranslatedMessageDlg(GetText(1222) + QStringLiteral("\n") + QDir::toNativeSeparators(Datei),
                                 TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
    }
    accept();
}
