#pragma once
// THTMLHint: tool tips written in the program's small HTML (common/HtmlHint.h)
// are shown as meant, with the pictures of the program's image list.

#include <QObject>

class THTMLHint : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program's picture folder (ProgrammPfad + "image1/").
QString HtmlHintImageFolder();
// A hint or status text as the rich text Qt shows.
QString HtmlHintRichText(const QString& Hint);
// Installs the tool-tip handler for the whole application (once).
void InstallHtmlHint();
