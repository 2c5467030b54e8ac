#include "frame/ui/UObjektinspektor.h"

#include "MainStart.h"
#include "frame/ui/ULogo.h"

TFormObjektinspektor* FormObjektinspektor = nullptr;

TFormObjektinspektor::TFormObjektinspektor(QWidget* parent) : TStartForm(parent)
{
    FormObjektinspektor = this;
    setObjectName(QStringLiteral("FormObjektinspektor"));
    PanelObjektinspektor = new QWidget(this);
    PanelObjektinspektor->setObjectName(QStringLiteral("PanelObjektinspektor"));
    SetDockControl(PanelObjektinspektor);
    LogoStep(lsObjektinspektor);
}

TFormObjektinspektor::~TFormObjektinspektor()
{
    if (FormObjektinspektor == this)
        FormObjektinspektor = nullptr;
}
