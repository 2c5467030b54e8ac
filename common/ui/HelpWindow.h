#pragma once
// The help window: shows the HTML help pages (see KvHelp.h). One window per
// program; it stays open beside the program's windows.

#include <QDialog>
#include <QPointer>

class QTextBrowser;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void ShowPage(const QString& pageFile);
    QString CurrentPage() const;

private:
    QTextBrowser* browser_;
};

// Installs the help window as the viewer of ShowHelpContext.
void InstallHelpWindow();
// The help window, created on first use.
THelpWindow* HelpWindow();
