#include "frame/ui/UProjekt.h"

#include "MainStart.h"
#include "frame/ui/ULogo.h"

TFormProjekt* FormProjekt = nullptr;

TFormProjekt::TFormProjekt(QWidget* parent) : TStartForm(parent)
{
    FormProjekt = this;
    setObjectName(QStringLiteral("FormProjekt"));
    ScrollBoxBeschreibungProjekt = new QScrollArea(this);
    ScrollBoxBeschreibungProjekt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxBeschreibungProjekt->setObjectName(QStringLiteral("ScrollBoxBeschreibungProjekt"));
    SetDockControl(ScrollBoxBeschreibungProjekt);
    LogoStep(lsProjekt);
}

TFormProjekt::~TFormProjekt()
{
    if (FormProjekt == this)
        FormProjekt = nullptr;
}
