#include "frame/ui/StartForms.h"

#include "base/MainStart.h"
#include "base/ui/ULogo.h"
#include "frame/KatalogOhneAnzeige.h"

#include "catalogue/ui/UAnker.h"
#include "catalogue/ui/UAuswahlMontageschiene.h"
#include "catalogue/ui/UKatalog.h"
#include "catalogue/ui/UToolRohr.h"
#include "fixings/RohrDialogOhneAnzeige.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UProjekt.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "results/ui/UErgebnis.h"

TStartForms::~TStartForms()
{
    FreeAll();
}

void TStartForms::CreateAll()
{
    m_forms.emplace_back(new TMainForm());
    m_forms.emplace_back(new TFormObjektinspektor());
    m_forms.emplace_back(new TFormGeometrie());
    m_forms.emplace_back(new TFormTrasse());
    m_forms.emplace_back(new TFormRohr());
    RohrDialogOhneAnzeigeRegistrieren();
    m_forms.emplace_back(new TFormZeichnung());
    // The rail selection also serves the structure objects unseen.
    KatalogDialogeOhneAnzeigeRegistrieren();
    m_forms.emplace_back(new TFormauswahlMontageschiene());
    m_forms.emplace_back(new TFormKatalog());
    m_forms.emplace_back(new TFormProjekt());
    FormErgebnis = new TFormErgebnis();
    m_forms.emplace_back(FormErgebnis.data());
    LogoStep(lsErgebnis);
    m_forms.emplace_back(new TFormAnker());
}

void TStartForms::FreeAll()
{
    // A docked control belongs to the form that made it: it goes with its
    // form, before the forms it is docked into.
    if (FormErgebnis) {
        delete FormErgebnis->TabControlTraeger;
        FormErgebnis->TabControlTraeger = nullptr;
    }
    while (!m_forms.empty()) {
        m_forms.back().reset();
        m_forms.pop_back();
    }
}
