/*
 * Lets the user edit the proxy server, user name and password. The constructor only builds the
 * widgets; showEvent fills them from the stored settings and notes in keepStoredPassword_ whether
 * the password could be read. ButtonOKClick uses that flag to choose what to write, and closes the
 * dialog only after the write succeeded.
 */
#include "updater/ui/UConfigProxy.h"

#include "updater/ConfigProxy.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "common/MessageVarnik.h"
#include "platform/KvError.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormConfigProxy::TFormConfigProxy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConfigProxy"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FixFormFontForDpi(this);
    setWindowTitle(TranslatedText(309));
    // The widgets have the dialog as parent, so Qt deletes them with it; the members are plain
    // pointers that own nothing.
    Label1 = new QLabel(TranslatedText(313) + TranslatedText(314) + TranslatedText(315), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(TranslatedText(310), this);
    Label3 = new QLabel(TranslatedText(311), this);
    Label4 = new QLabel(TranslatedText(312), this);
    EditProxyName = new QLineEdit(this);
    EditProxyName->setObjectName(QStringLiteral("EditProxyName"));
    EditProxyUser = new QLineEdit(this);
    EditProxyUser->setObjectName(QStringLiteral("EditProxyUser"));
    EditProxyPasswort = new QLineEdit(this);
    EditProxyPasswort->setObjectName(QStringLiteral("EditProxyPasswort"));
    EditProxyPasswort->setEchoMode(QLineEdit::Password);
    LabelPasswortFehler = new QLabel(this);
    LabelPasswortFehler->setObjectName(QStringLiteral("LabelPasswortFehler"));
    LabelPasswortFehler->setWordWrap(true);
    LabelPasswortFehler->setStyleSheet(QStringLiteral("color: #b00000;"));
    LabelPasswortFehler->hide();
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonAbbrechen = new QPushButton(TranslatedText(23), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));

    auto* form = new QFormLayout;
    form->addRow(Label2, EditProxyName);
    form->addRow(Label3, EditProxyUser);
    form->addRow(Label4, EditProxyPasswort);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonAbbrechen);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addLayout(form);
    // A hidden widget takes no room in the layout, so the dialog shows no gap while the password
    // is readable.
    top->addWidget(LabelPasswortFehler);
    top->addLayout(buttons);
    setMinimumWidth(380);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormConfigProxy::ButtonOKClick);
    // Cancel goes straight to reject, so nothing is written.
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads on showing, not in the constructor, so a dialog object that is shown again after a cancel
// starts from the stored values and not from the discarded input.
void TFormConfigProxy::showEvent(QShowEvent* event)
{
    QString passwordError;
    const TProxySettings s = ReadProxySettings(passwordError);
    EditProxyName->setText(s.Host);
    EditProxyUser->setText(s.User);
    EditProxyPasswort->setText(s.Password);
    // A password that cannot be read is kept as stored, never replaced by
    // the empty field; typing a new one replaces it.
    keepStoredPassword_ = !passwordError.isEmpty();
    // Set in either case; without an error the label stays hidden and its text is not seen.
    LabelPasswortFehler->setText(TranslatedText(1685) + QLatin1Char(' ') + TranslatedText(1686)
                                 + QStringLiteral("\n") + passwordError);
    LabelPasswortFehler->setVisible(keepStoredPassword_);
    QDialog::showEvent(event);
}

void TFormConfigProxy::ButtonOKClick()
{
    try {
        // Three cases: an unreadable password with the field left empty writes server and user
        // only; any typed password is stored with them; and when the old one was readable, an
        // emptied field is stored as an empty password.
        if (keepStoredPassword_ && EditProxyPasswort->text().isEmpty())
            WriteProxyServerAndUser(EditProxyName->text(), EditProxyUser->text());
        else
            WriteProxySettings({EditProxyName->text(), EditProxyUser->text(), EditProxyPasswort->text()});
    } catch (const EKolvanti& e) {
        // nothing stored; the dialog stays open
        TranslatedMessageDlg(TranslatedText(1562) + QStringLiteral("\n\n") + QString::fromStdString(e.what()),
                             TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        // Leaves before accept(), so the input is still there for another try.
        return;
    }
    accept();
}
