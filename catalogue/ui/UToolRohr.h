#pragma once
// TFormRohr: a long-lived selection dialog, created at start and shown modally
// on demand.

#include <QDialog>

class TFormRohr : public QDialog {
    Q_OBJECT
public:
    explicit TFormRohr(QWidget* parent = nullptr);
    ~TFormRohr() override;
};

extern TFormRohr* FormRohr;
