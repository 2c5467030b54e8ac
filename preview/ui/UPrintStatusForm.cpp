/*
 * Runs a long layout or print job of the viewer on the GUI thread while a modal dialog names the
 * page and offers Cancel. DoPreview and DoPrint wrap the viewer call in a function and hand it to
 * Run, which enters the dialog's event loop; WMRun then executes the job from inside that loop.
 * The viewer reports back through OnPageProgress to PageEvent, which passes a cancel on as the
 * stop flag.
 */
#include "preview/ui/UPrintStatusForm.h"

#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace kvpreview;

TPrnStatusForm::TPrnStatusForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("PrnStatusForm"));
    // The title bar gets no close button; the Cancel button and the Escape key both lead to
    // reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(TranslatedText(607));
    setModal(true);

    StatusLabel = new QLabel(QStringLiteral("Status"), this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setMinimumWidth(220);
    CancelButton = new QPushButton(TranslatedText(606), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &TPrnStatusForm::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StatusLabel);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
}

void TPrnStatusForm::reject() {
    // Cancel stops a run in progress at the next page and ends the dialog.
    Cancelled = true;
    QDialog::reject();
}

void TPrnStatusForm::PageEvent(int page, bool& stop) {
    // The job holds the GUI thread, so a click on Cancel is delivered here; this must come before
    // the test of Cancelled.
    QCoreApplication::processEvents();
    if (Cancelled) {
        stop = true;
        return;
    }
    StatusLabel->setText(page != 0 ? TranslatedText(609) + QLatin1Char(' ') + QString::number(page) : TranslatedText(608));
    StatusLabel->repaint();
}

void TPrnStatusForm::Run(THTMLPreview& viewer, const std::function<void()>& work, bool& abort) {
    viewer_ = &viewer;
    work_ = work;
    auto& event = viewer.OnPageProgress;
    event = [this](int page, bool& stop) { PageEvent(page, stop); };
    // The run starts from the dialog's own event loop, so the dialog is on
    // screen while it works.
    QTimer::singleShot(0, this, &TPrnStatusForm::WMRun);
    const int result = exec();
    abort = result == QDialog::Rejected;
    // The callback captures this and the job refers to the caller's objects, so neither may stay
    // behind after the run.
    event = nullptr;
    work_ = nullptr;
}

void TPrnStatusForm::WMRun() {
    if (!work_)
        return;
    try {
        work_();
    } catch (const std::exception& e) {
        // The dialog stays open until the user cancels it.
        LastError = QString::fromStdString(e.what());
        QMessageBox::critical(this, windowTitle(), LastError);
        return;
    }
    // A cancel during the job has already set Rejected, but exec() returns only after this slot
    // does; Accepted here would overwrite it.
    done(Cancelled ? QDialog::Rejected : QDialog::Accepted);
}

void TPrnStatusForm::DoPreview(THTMLPreview& viewer, TMetaFilePrinter& mfp, const TPrinterMetrics& metrics,
                               bool& abort) {
    Run(viewer, [&viewer, &mfp, metrics] { viewer.PreviewPages(mfp, metrics); }, abort);
}

void TPrnStatusForm::DoPrint(THTMLPreview& viewer, QPagedPaintDevice& device, int fromPage, int toPage,
                             bool& abort, const TMetaFilePrinter* laidOut) {
    FromPage = fromPage;
    ToPage = toPage;
    Run(viewer, [&viewer, &device, laidOut, this] { viewer.PrintPages(device, FromPage, ToPage, laidOut); }, abort);
}
