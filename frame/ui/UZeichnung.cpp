#include "frame/ui/UZeichnung.h"

#include "MainStart.h"
#include "TYPEDEFQV.h"
#include "frame/ui/ULogo.h"

#include <QScrollArea>
#include <QVBoxLayout>

TFormZeichnung* FormZeichnung = nullptr;

TFormZeichnung::TFormZeichnung(QWidget* parent) : TStartForm(parent)
{
    FormZeichnung = this;
    setObjectName(QStringLiteral("FormZeichnung"));
    PanelZeichnung = new QWidget(this);
    PanelZeichnung->setObjectName(QStringLiteral("PanelZeichnung"));
    auto* layout = new QVBoxLayout(PanelZeichnung);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(PanelZeichnung);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    layout->addWidget(ScrollBox);
    PanelBox = new QWidget;
    PanelBox->setObjectName(QStringLiteral("PanelBox"));
    ScrollBox->setWidget(PanelBox);
    SetDockControl(PanelZeichnung);
    ZeichnungHandle = this;
    LogoStep(lsZeichnung);
}

TFormZeichnung::~TFormZeichnung()
{
    if (FormZeichnung == this)
        FormZeichnung = nullptr;
}

bool TFormZeichnung::HatProjekt() const
{
    return false;
}

int TFormZeichnung::ProjektTrassenAnzahl() const
{
    return 0;
}

void TFormZeichnung::ProjektFreigeben()
{
}

void TFormZeichnung::Neuzeichnen(int flags)
{
    (void)flags;
}
