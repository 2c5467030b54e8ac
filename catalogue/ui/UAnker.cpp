#include "catalogue/ui/UAnker.h"

#include "base/MainStart.h"
#include "base/ui/ULogo.h"

TFormAnker* FormAnker = nullptr;

TFormAnker::TFormAnker(QWidget* parent) : TStartForm(parent)
{
    FormAnker = this;
    setObjectName(QStringLiteral("FormAnker"));
    PanelAnker = new QWidget(this);
    PanelAnker->setObjectName(QStringLiteral("PanelAnker"));
    SetDockControl(PanelAnker);
    LogoStep(lsAnker);
}

TFormAnker::~TFormAnker()
{
    if (FormAnker == this)
        FormAnker = nullptr;
}
