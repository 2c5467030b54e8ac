#include "results/ui/UStueckliste.h"

#include <QVBoxLayout>

QPointer<TFormStueckliste> FormStueckliste;

TFormStueckliste::TFormStueckliste(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormStueckliste"));
    PanelStueckliste = new QWidget(this);
    PanelStueckliste->setObjectName(QStringLiteral("PanelStueckliste"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanelStueckliste);
}

TFormStueckliste::~TFormStueckliste() = default;

void TFormStueckliste::ShowStueckliste(int /*tabIndex*/)
{
}
