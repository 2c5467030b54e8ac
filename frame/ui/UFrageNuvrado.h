#pragma once
// TFormFrage: the update question of the start actions. Opening it counts
// as an update try; closing it stores the interval in days.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TFormFrage : public QDialog {
    Q_OBJECT
public:
    explicit TFormFrage(QWidget* parent = nullptr);
    ~TFormFrage() override;

    void BitBtnOKClick();
    void BitBtnNuvradoClick();

    // Every way of closing (buttons, Escape, close box) stores the interval.
    void done(int result) override;

    QLabel* LabelVersion = nullptr;
    QLabel* LabelHinweis = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* LabelLU1 = nullptr;
    QSpinBox* SpinEditNuvradoTage = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnNuvrado = nullptr;
};
