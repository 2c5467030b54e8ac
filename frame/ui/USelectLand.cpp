/*
 * Lets the user pick a country from a list and reports it as a number code. Each list item carries
 * its code as item data, and 0 stands for no selection. The constructor preselects the stored
 * code, which Execute replaces when its caller names one. UpdateOk keeps OK disabled while nothing
 * is selected.
 */
#include "frame/ui/USelectLand.h"

#include "base/SmallDialogs.h"
#include "base/Sprachauswahl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The second argument picks the overload that takes a text lookup; without it the function would
// call itself.
QString LandName(int code)
{
    return LandName(code, [](int nr) { return GetText(nr); });
}

TFormSelectLand::TFormSelectLand(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelectLand"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(236, 107);
    auto* layout = new QVBoxLayout(this);
    LabelBeschreibung = new QLabel(this);
    LabelBeschreibung->setObjectName(QStringLiteral("LabelBeschreibung"));
    LabelBeschreibung->setWordWrap(true);
    layout->addWidget(LabelBeschreibung);
    ComboBoxLand = new QComboBox(this);
    ComboBoxLand->setObjectName(QStringLiteral("ComboBoxLand"));
    LabelBeschreibung->setBuddy(ComboBoxLand);
    layout->addWidget(ComboBoxLand);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    buttons->addWidget(ButtonOK);
    ButtonAbbrechen = new QPushButton(this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonAbbrechen);
    layout->addLayout(buttons);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormSelectLand::ButtonOKClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Adding the first item already selects it and emits this signal, so ButtonOK must exist
    // before the list is filled.
    connect(ComboBoxLand, &QComboBox::currentIndexChanged, this, &TFormSelectLand::UpdateOk);

    // FormCreate
    for (int code = SelectLand::FirstCode; code <= SelectLand::LastCode; ++code)
        ComboBoxLand->addItem(LandName(code), code);
    SelectCode(SelectLand::StoredLand());
    ButtonOK->setText(GetText(22));
    ButtonAbbrechen->setText(GetText(23));
    setWindowTitle(GetText(966));
    LabelBeschreibung->setText(GetText(967) + QStringLiteral(":"));
    UpdateOk();
}

TFormSelectLand::~TFormSelectLand() = default;

void TFormSelectLand::SelectCode(int code)
{
    // A stored code outside the list leaves it without selection.
    ComboBoxLand->setCurrentIndex(SelectLand::IndexOfCode(code).value_or(-1));
    // The signal comes only when the index changes, so the button is also updated directly.
    UpdateOk();
}

int TFormSelectLand::SelectedCode() const
{
    const int index = ComboBoxLand->currentIndex();
    return index < 0 ? 0 : ComboBoxLand->itemData(index).toInt();
}

void TFormSelectLand::UpdateOk()
{
    // OK needs a country.
    ButtonOK->setEnabled(SelectedCode() != 0);
}

void TFormSelectLand::ButtonOKClick()
{
    const int code = SelectedCode();
    // The method is public and can be called while the button is disabled, so the selection is
    // checked again. Cancel goes to reject and never reaches StoreLand.
    if (code == 0)
        return;
    SelectLand::StoreLand(code);
    accept();
}

bool TFormSelectLand::Execute(int& country, QWidget* parent)
{
    TFormSelectLand dialog(parent);
    if (country != 0)
        dialog.SelectCode(country);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Written on Cancel too, so callers must test the result first. Called with 14, the list has
    // no selection, and Cancel returns false with country set to 0.
    country = dialog.SelectedCode();
    return ok;
}
