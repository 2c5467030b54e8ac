/*
 * Builds the project page inside a scroll area and ties it to the rest of the program through
 * callbacks. Edits leave the page through ProjektUebernehmen to the open project; data comes in
 * through ProjektDienste().ProjektSeite, which reaches the form by the global FormProjekt. The
 * constructor sets both up, and the destructor withdraws them together.
 */
#include "frame/ui/UProjekt.h"

#include "base/MainStart.h"
#include "frame/UProjektObj.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UAdresse.h"
#include "frame/ui/UProjektSeite.h"
#include "frame/ui/USelectLand.h"
#include "base/Sprachauswahl.h"
#include "common/ui/NuvradoToolsUi.h"

TFormProjekt* FormProjekt = nullptr;

TFormProjekt::TFormProjekt(QWidget* parent) : TStartForm(parent)
{
    FormProjekt = this;
    setObjectName(QStringLiteral("FormProjekt"));
    ScrollBoxBeschreibungProjekt = new QScrollArea(this);
    ScrollBoxBeschreibungProjekt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxBeschreibungProjekt->setObjectName(QStringLiteral("ScrollBoxBeschreibungProjekt"));
    ScrollBoxBeschreibungProjekt->setProperty("helpContext", 110);
    ScrollBoxBeschreibungProjekt->setWidgetResizable(true);
    Seite = new TProjektSeite;
    ScrollBoxBeschreibungProjekt->setWidget(Seite);
    SetDockControl(ScrollBoxBeschreibungProjekt);

    Seite->LandName = [](int code) { return ::LandName(code); };
    // the dialogs open over the window that shows the page
    Seite->LandWaehlen = [this](int code) -> std::optional<int> {
        // Execute writes the selection back even on Cancel, so it works on a copy, and only an OK
        // with a code above 0 is returned.
        int c = code;
        if (TFormSelectLand::Execute(c, ScrollBoxBeschreibungProjekt->window()) && c > 0)
            return c;
        return std::nullopt;
    };
    Seite->AdressBuch = [this](TAdressData& adresse) {
        TFormAdresse book(ScrollBoxBeschreibungProjekt->window());
        return book.Execute(&adresse);
    };
    Seite->ProjektHatTrassen = [] {
        // Both the service and an open project can be absent; either way the answer is "no routes"
        // and the country stays changeable.
        const auto& offen = ProjektDienste().OffenesProjekt;
        TProjekt* p = offen ? offen() : nullptr;
        return p && p->TrassenCount() > 0;
    };
    Seite->ProjektUebernehmen = [](const TProjektData& data) {
        const auto& offen = ProjektDienste().OffenesProjekt;
        if (TProjekt* p = offen ? offen() : nullptr)
            p->SetProjektData(&data);
    };
    // Looks the form up at call time instead of capturing this, so a call without a form does
    // nothing.
    ProjektDienste().ProjektSeite = [](const TProjektData* data) {
        if (FormProjekt)
            FormProjekt->SetProjektData(data);
    };
    FixFormFontForDpi(this);
    LogoStep(lsProjekt);
    // the country's name needs the functions above
    Seite->ShowData();
    if (FormLG)
        FormLG->SetTranslateTarget(TTranslateTarget::Projekt, this, [this] { Translate(); });
}

void TFormProjekt::SetProjektData(const TProjektData* Data) { Seite->SetProjektData(Data); }

std::uint8_t TFormProjekt::getLand() const { return Seite->getLand(); }

void TFormProjekt::Translate()
{
    Seite->Translate();
    // the country's name is a text of the current language
    Seite->ShowData();
}

TFormProjekt::~TFormProjekt()
{
    // If a later form has taken over the global and the service, destroying the older one must
    // leave both alone.
    if (FormProjekt == this) {
        FormProjekt = nullptr;
        ProjektDienste().ProjektSeite = nullptr;
    }
}
