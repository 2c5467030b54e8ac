#include "catalogue/ui/UToolRohr.h"

#include "base/MainStart.h"
#include "base/ui/ULogo.h"

TFormRohr* FormRohr = nullptr;

TFormRohr::TFormRohr(QWidget* parent) : QDialog(parent)
{
    FormRohr = this;
    setObjectName(QStringLiteral("FormRohr"));
    LogoStep(lsRohrauswahl);
}

TFormRohr::~TFormRohr()
{
    if (FormRohr == this)
        FormRohr = nullptr;
}
