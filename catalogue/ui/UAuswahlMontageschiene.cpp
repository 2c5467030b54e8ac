#include "catalogue/ui/UAuswahlMontageschiene.h"

#include "MainStart.h"
#include "frame/ui/ULogo.h"
#include "SchienenAuswahl.h"

TFormauswahlMontageschiene* FormauswahlMontageschiene = nullptr;

TFormauswahlMontageschiene::TFormauswahlMontageschiene(QWidget* parent) : QDialog(parent)
{
    FormauswahlMontageschiene = this;
    setObjectName(QStringLiteral("FormauswahlMontageschiene"));
    LogoStep(lsSchienenauswahl);
    KatalogDialogeOhneAnzeigeRegistrieren();
}

TFormauswahlMontageschiene::~TFormauswahlMontageschiene()
{
    if (FormauswahlMontageschiene == this)
        FormauswahlMontageschiene = nullptr;
}
