#pragma once
// TFormauswahlMontageschiene: a long-lived selection dialog, created at start and shown modally
// on demand.

#include <QDialog>

class TFormauswahlMontageschiene : public QDialog {
    Q_OBJECT
public:
    explicit TFormauswahlMontageschiene(QWidget* parent = nullptr);
    ~TFormauswahlMontageschiene() override;
};

extern TFormauswahlMontageschiene* FormauswahlMontageschiene;
