#pragma once
// The small modal status dialog under which the pages are laid out or
// printed: it shows the page being worked on and lets the user cancel.

#include "preview/HTMLPreview.h"

#include <QDialog>

class QLabel;
class QPagedPaintDevice;
class QPushButton;

class TPrnStatusForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrnStatusForm(QWidget* owner);

    // Lays the viewer's document out into mfp for a printer with these
    // figures; returns when the run has ended. abort is true when the dialog
    // ended with the cancel result.
    void DoPreview(THTMLPreview& viewer, TMetaFilePrinter& mfp, const kvpreview::TPrinterMetrics& metrics,
                   bool& abort);
    // Prints pages fromPage to toPage of the viewer's document on device.
    // Prints through the viewer; a layout of the preview for the same
    // printer figures is printed as it is.
    void DoPrint(THTMLPreview& viewer, QPagedPaintDevice& device, int fromPage, int toPage, bool& abort,
                 const TMetaFilePrinter* laidOut = nullptr);

    bool Cancelled = false;
    int FromPage = 0;
    int ToPage = 0;
    QLabel* StatusLabel = nullptr;
    QPushButton* CancelButton = nullptr;

    // The message of the last failed run (empty when none failed).
    QString LastError;

public slots:
    void reject() override;

private:
    void Run(THTMLPreview& viewer, const std::function<void()>& work, bool& abort);
    void WMRun();
    void PageEvent(int page, bool& stop);

    std::function<void()> work_;
    THTMLPreview* viewer_ = nullptr;
};
