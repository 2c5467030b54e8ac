#pragma once
// The go-to-page dialog of the preview window.

#include <QDialog>

class QPushButton;
class TGanzzahlFeld;

class TGoPageForm : public QDialog {
    Q_OBJECT
public:
    explicit TGoPageForm(QWidget* owner);

    // Page numbers 1 to pageCount; value starts at current.
    void SetRange(int pageCount, int current);
    int Value() const;

    TGanzzahlFeld* PageNum = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Translate();
};
