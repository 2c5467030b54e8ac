#include "frame/ui/UObjektinspektor.h"

#include "base/MainStart.h"
#include "base/ui/ULogo.h"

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
