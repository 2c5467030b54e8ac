#include "frame/ui/UTrasse.h"

#include "base/MainStart.h"
#include "base/ui/ULogo.h"

#include <QTabWidget>

TFormTrasse* FormTrasse = nullptr;

TFormTrasse::TFormTrasse(QWidget* parent) : TStartForm(parent)
{
    FormTrasse = this;
    setObjectName(QStringLiteral("FormTrasse"));
    PageControlTrasse = new QTabWidget(this);
    PageControlTrasse->setObjectName(QStringLiteral("PageControlTrasse"));
    auto tab = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControlTrasse);
        w->setObjectName(QString::fromLatin1(name));
        PageControlTrasse->addTab(w, caption);
        return w;
    };
    TabSheet2 = tab("TabSheet2", QStringLiteral("Beschreibung"));
    TabSheetZeichnung = tab("TabSheetZeichnung", QStringLiteral("Trasse"));
    TabSheetAnker = tab("TabSheetAnker", QStringLiteral("Dübel"));
    TabSheetErgebnis = tab("TabSheetErgebnis", QStringLiteral("Ergebnis"));
    TabSheetStueliTrasse = tab("TabSheetStueliTrasse", QStringLiteral("Stückliste"));
    PageControlTrasse->setCurrentWidget(TabSheetZeichnung);
    SetDockControl(PageControlTrasse);
    LogoStep(lsTrasse);
}

TFormTrasse::~TFormTrasse()
{
    if (FormTrasse == this)
        FormTrasse = nullptr;
}
