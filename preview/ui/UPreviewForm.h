#pragma once
// The preview window: shows the laid-out pages one or two at a time, at a
// chosen zoom, optionally with a measuring grid, with paging, a go-to-page
// dialog, printing of a page range and a change of printer.

#include "preview/HTMLPreview.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;
class QWidget;

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    // Builds the window and lays the pages out under the status dialog;
    // abort is true when the user cancelled that layout (the window is then
    // not to be shown).
    TPreviewForm(QWidget* owner, THTMLPreview& viewer, bool& abort);
    ~TPreviewForm() override;

    void ShowPage(int index);
    void UpdateButtons();
    void ScrollBox1Resize();
    int PageCount() const;

    // Draws one page of the metafile printer so that the target rectangle
    // stands for the whole sheet of paper, with the grid when it is on.
    void DrawPage(QPainter& painter, const QRect& target, int index) const;

    // Controls, in their order on screen.
    QToolButton* ToolButtonPrint = nullptr;
    QToolButton* ToolButtonPrinterSetup = nullptr;
    QToolButton* ToolButtonFirst = nullptr;
    QToolButton* ToolButtonPrev = nullptr;
    QToolButton* ToolButtonPageNum = nullptr;
    QToolButton* ToolButtonNext = nullptr;
    QToolButton* ToolButtonLast = nullptr;
    QComboBox* ZoomBox = nullptr;
    QToolButton* ToolButtonPageSize = nullptr;
    QToolButton* ToolButtonPageWidth = nullptr;
    QToolButton* ToolButtonGrid = nullptr;
    QComboBox* UnitsBox = nullptr;
    QToolButton* ToolButtonZoom = nullptr;
    QToolButton* ToolButtonHand = nullptr;
    QToolButton* ToolButtonOnePage = nullptr;
    QToolButton* ToolButton2Pages = nullptr;
    QToolButton* ToolButtonExit = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* ContainPanel = nullptr;
    QWidget* PagePanel = nullptr;  // the first page shown (its paint box fills it)
    QWidget* PagePanel2 = nullptr; // the next page, in the two-page view
    std::array<QLabel*, 3> StatusPanels{};

    // Fields.
    THTMLPreview* Viewer = nullptr;
    int CurrentPage = 0;
    int DragX = 0;
    int DragY = 0;
    bool Dragging = false;
    std::unique_ptr<TMetaFilePrinter> MFPrinter;
    double Zoom = 1.0;
    // The printer the pages are laid out for and printed on.
    std::unique_ptr<QPrinter> Printer;

    // Commands (the buttons' handlers).
    void ZoomBoxChange();
    void ToolButtonPageSizeClick();
    void ToolButtonPageWidthClick();
    void ToolButtonOnePageClick();
    void ToolButton2PagesClick();
    void ToolButtonGridClick();
    void UnitsBoxChange();
    void ToolButtonZoomClick();
    void ToolButtonHandClick();
    void ToolButtonFirstClick();
    void ToolButtonPrevClick();
    void ToolButtonNextClick();
    void ToolButtonLastClick();
    void ToolButtonPageNumClick();
    void ToolButtonPrintClick();
    void ToolButtonPrinterSetupClick();
    void ToolButtonExitClick();

    // Mouse on the first page.
    void PB1MouseDown(Qt::MouseButton button, QPoint p);
    void PB1MouseMove(QPoint p);
    void PB1MouseUp();

    // The metrics that the pages are laid out with.
    kvpreview::TPrinterMetrics Metrics() const;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Translate();
    void BuildControls();
    void RepaintPages();
    void LayOutPages(bool& abort);
    bool inResize_ = false;
};

// Runs the preview for a viewer whose document is loaded: builds the window
// (laying the pages out), shows it modally unless the layout was cancelled,
// and destroys it.
void RunPreview(THTMLPreview& viewer, QWidget* owner = nullptr);

// A printer for the preview: the system's default printer when there is one,
// else a PDF file printer (A4, Letter in the US measurement system).
std::unique_ptr<QPrinter> MakePreviewPrinter();
