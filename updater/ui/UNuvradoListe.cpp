/*
 * Provides two small modal windows for the update wizard: a list of components with check boxes,
 * and a read-only text with a close button. The caller fills the list through AddItem, runs the
 * dialog and reads each row back by index. Neither window stores anything; their contents and what
 * follows from them are the caller's affair.
 */
#include "updater/ui/UNuvradoListe.h"

#include "platform/ui/KvMemo.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Holds the complete item beside the visible text, because the prefix cut off for display is still
// needed by the caller.
constexpr int ItemRole = Qt::UserRole + 1;
}

TFormNuvradoListe::TFormNuvradoListe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNuvradoListe"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FixFormFontForDpi(this);
    LabelOptionalComponents = new QLabel(this);
    LabelOptionalComponents->setObjectName(QStringLiteral("LabelOptionalComponents"));
    LabelOptionalComponents->setWordWrap(true);
    checklist = new QListWidget(this);
    checklist->setObjectName(QStringLiteral("checklist"));
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(TranslatedText(23), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(LabelOptionalComponents);
    top->addWidget(checklist, 1);
    top->addLayout(buttons);
    resize(420, 320);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormNuvradoListe::AddItem(const QString& item, bool checked)
{
    // "00010002Help" is shown as "Help"; an item of eight characters or fewer gives an empty row.
    // Passing the list as parent appends the row and makes the list its owner.
    auto* it = new QListWidgetItem(item.mid(8), checklist);
    it->setData(ItemRole, item);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TFormNuvradoListe::Count() const
{
    return checklist->count();
}

// Returns the item as it was added, prefix included. As in Checked and SetChecked, `i` must lie
// between 0 and Count() - 1, since item() returns null outside that range and the result is not
// tested.
QString TFormNuvradoListe::Item(int i) const
{
    return checklist->item(i)->data(ItemRole).toString();
}

bool TFormNuvradoListe::Checked(int i) const
{
    return checklist->item(i)->checkState() == Qt::Checked;
}

void TFormNuvradoListe::SetChecked(int i, bool checked)
{
    checklist->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

TFormTextShow::TFormTextShow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTextShow"));
    // Keeps the notes above other windows.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    Memo1 = new KvMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Created without a caption; the caller sets it before showing the window.
    BitBtnClose = new QPushButton(this);
    BitBtnClose->setObjectName(QStringLiteral("BitBtnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnClose);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Memo1, 1);
    top->addLayout(buttons);
    resize(520, 400);
    connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::accept);
}
