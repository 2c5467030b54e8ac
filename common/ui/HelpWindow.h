#pragma once
// The help window: shows the HTML help pages (see KvHelp.h). One window per
// program; it stays open beside the program's windows. Shown from a modal
// dialog it belongs to that dialog, so that it comes up in front of it and
// takes input while the dialog is open; when the dialog closes it belongs to
// the main window again.

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTextBrowser;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void ShowPage(const QString& pageFile);
    QString CurrentPage() const;
    // Button captions in the current language.
    void Translate();
    // The window the help belongs to now (nullptr: none).
    QWidget* Owner() const { return owner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CurrentOwner() const;
    void OwnTo(QWidget* owner);

    QPointer<QWidget> owner_;
    QTextBrowser* browser_;
    QPushButton* back_ = nullptr;
    QPushButton* contents_ = nullptr;
    QPushButton* close_ = nullptr;
};

// Installs the help window as the viewer of ShowHelpContext, and the F1 key:
// it shows the help context of the focused control, taken from the property
// "helpContext" of the control or its nearest parent that has one.
void InstallHelpWindow();
// The help context that F1 shows for a widget (0: the contents).
int HelpContextOf(const QWidget* widget);
// The help window, created on first use.
THelpWindow* HelpWindow();
