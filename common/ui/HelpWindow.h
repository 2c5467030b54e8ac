#pragma once
// The help window: shows the HTML help pages (see KvHelp.h). One window per
// program; it stays open beside the program's windows.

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

private:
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
