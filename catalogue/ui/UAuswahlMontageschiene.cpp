#include "catalogue/ui/UAuswahlMontageschiene.h"

#include "MainStart.h"
#include "frame/ui/ULogo.h"

TFormauswahlMontageschiene* FormauswahlMontageschiene = nullptr;

TFormauswahlMontageschiene::TFormauswahlMontageschiene(QWidget* parent) : QDialog(parent)
{
    FormauswahlMontageschiene = this;
    setObjectName(QStringLiteral("FormauswahlMontageschiene"));
    LogoStep(lsSchienenauswahl);
}

TFormauswahlMontageschiene::~TFormauswahlMontageschiene()
{
    if (FormauswahlMontageschiene == this)
        FormauswahlMontageschiene = nullptr;
}
