#pragma once
// The proxy dialog of the update program.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormConfigProxy : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfigProxy(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EditProxyName = nullptr;
    QLineEdit* EditProxyUser = nullptr;
    QLineEdit* EditProxyPasswort = nullptr;
    // Says that the stored password cannot be read and stays as it is;
    // hidden while it can be read.
    QLabel* LabelPasswortFehler = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

public slots:
    // Stores the three fields and closes.
    void ButtonOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A password is stored that cannot be read: an empty field keeps it.
    bool keepStoredPassword_ = false;
};
