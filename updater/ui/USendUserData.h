#pragma once
// The dialog that shows the system data before they are sent, asks for the
// e-mail address and sends both once the user confirms with OK.

#include "updater/NuvradoEngine.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormSendUserData : public QDialog {
    Q_OBJECT
public:
    explicit TFormSendUserData(QWidget* parent = nullptr);

    QPlainTextEdit* MemoInfo = nullptr;
    QLabel* LabelEMail = nullptr;
    QLineEdit* EditEMail = nullptr;
    QPushButton* BitBtnSendOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    // Proxy of the request (set by the wizard).
    TProxySettings Proxy;
    // Base address of the request (set by the wizard).
    QString ServerUrl;

    // The address check; with `Zeigen` an invalid address is reported in an
    // error box.
    static bool PruefeEmail(const QString& Adresse, bool Zeigen);

public slots:
    void BitBtnSendOKClick();
};
