#include "catalogue/ui/UKatalog.h"

#include "base/MainStart.h"
#include "base/ui/ULogo.h"

TFormKatalog* FormKatalog = nullptr;

TFormKatalog::TFormKatalog(QWidget* parent) : TStartForm(parent)
{
    FormKatalog = this;
    setObjectName(QStringLiteral("FormKatalog"));
    PanelKatalog = new QWidget(this);
    PanelKatalog->setObjectName(QStringLiteral("PanelKatalog"));
    SetDockControl(PanelKatalog);
    LogoStep(lsKatalog);
}

TFormKatalog::~TFormKatalog()
{
    if (FormKatalog == this)
        FormKatalog = nullptr;
}

void TFormKatalog::ShowGruppe(int /*gruppe*/, int /*eintrag*/)
{
}
