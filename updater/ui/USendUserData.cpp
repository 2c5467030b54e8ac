/*
 * Shows the user the system information, takes an optional e-mail address and sends both to the
 * update server when OK is pressed. The caller sets Proxy and ServerUrl before running the dialog
 * and reads the address from EditEMail afterwards. Accepted means that the user agreed, not that
 * the transfer worked; Cancel rejects, and the wizard then ends the update.
 */
#include "updater/ui/USendUserData.h"

#include "platform/ui/KvMemo.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "common/RegistryAdvanced.h"
#include "updater/SendUserData.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormSendUserData::TFormSendUserData(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSendUserData"));
    // Replaces all window flags instead of removing one: the title bar stays but has no close
    // button, so the user has to decide with OK or Cancel, or with Escape, which rejects.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FixFormFontForDpi(this);
    setWindowTitle(QStringLiteral("Kolvanti User Info"));
    MemoInfo = new KvMemo(this);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    QStringList lines{TranslatedText(305), QString(), TranslatedText(306) + QLatin1Char(' ') + TranslatedText(307),
                      TranslatedText(308), QString()};
    lines += SystemInfo;
    MemoInfo->setPlainText(lines.join(QLatin1Char('\n')));
    LabelEMail = new QLabel(QStringLiteral("E-Mail:"), this);
    LabelEMail->setObjectName(QStringLiteral("LabelEMail"));
    EditEMail = new QLineEdit(this);
    EditEMail->setObjectName(QStringLiteral("EditEMail"));
    BitBtnSendOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnSendOK->setObjectName(QStringLiteral("BitBtnSendOK"));
    BitBtnSendOK->setDefault(true);
    BitBtnCancel = new QPushButton(TranslatedText(23), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));

    auto* mail = new QHBoxLayout;
    mail->addWidget(LabelEMail);
    mail->addWidget(EditEMail, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnSendOK);
    buttons->addWidget(BitBtnCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(MemoInfo, 1);
    top->addLayout(mail);
    top->addLayout(buttons);
    resize(560, 460);
    connect(BitBtnSendOK, &QPushButton::clicked, this, &TFormSendUserData::BitBtnSendOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty list of text numbers means the address is accepted. With `Zeigen` false only the result
// is returned; with true all complaints are shown together in one message, one per line.
bool TFormSendUserData::PruefeEmail(const QString& Adresse, bool Zeigen)
{
    const QList<int> texts = CheckEmailAddress(Adresse);
    if (texts.isEmpty())
        return true;
    if (Zeigen) {
        QStringList lines;
        for (int nr : texts)
            lines << TranslatedText(nr);
        TranslatedMessageDlg(TranslatedText(300) + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'))
                                 + QStringLiteral("\n\n") + TranslatedText(301),
                             TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    }
    return false;
}

void TFormSendUserData::BitBtnSendOKClick()
{
    // In this mode the dialog is just a confirmation: the address is not checked and nothing is
    // sent.
    if (IsExtraFix) {
        accept();
        return;
    }
    const QString address = EditEMail->text();
    if (!PruefeEmail(address, true))
        return;
    // Reached with an empty address only if PruefeEmail lets one pass.
    if (address.isEmpty()) {
        TRegistryAdvanced reg(KvReg::Nuvrado);
        const int mailCount = reg.ReadIntDef(QStringLiteral("MailCount"), 0);
        // Asks about the missing address at counts 0 and 2 only. Starting at 0, Yes raises the
        // count to 1; the next empty send passes unasked and makes it 2; the one after asks again,
        // and from 3 on the question no longer appears. Any other answer leaves the count and the
        // dialog as they are.
        if (mailCount == 0 || mailCount == 2) {
            const int answer = TranslatedMessageDlg(TranslatedText(302) + QLatin1Char(' ') + TranslatedText(303)
                                                        + QLatin1Char(' ') + TranslatedText(304),
                                                    TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0);
            if (answer != mrYes)
                return;
        }
        reg.Increment(QStringLiteral("MailCount"));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool sent = SendSystemData(SystemDataUrl(ServerUrl, CurrentSystemData(), address), Proxy, error);
    // Restored before the warning below, so that the message does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // A failed transfer is only a warning: the dialog is accepted all the same, and the update
    // goes on without it.
    if (!sent)
        TranslatedMessageDlg(TranslatedText(1096) + QStringLiteral("\n\n") + error, TMsgDlgType::mtWarning,
                             {TMsgDlgBtn::mbOK}, 0);
    accept();
}
