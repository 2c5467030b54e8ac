#include "frame/ui/UGeometrie.h"

#include "base/MainStart.h"
#include "base/ui/ULogo.h"

#include <QStackedWidget>
#include <QVBoxLayout>

TFormGeometrie* FormGeometrie = nullptr;

TFormGeometrie::TFormGeometrie(QWidget* parent) : TStartForm(parent)
{
    FormGeometrie = this;
    setObjectName(QStringLiteral("FormGeometrie"));
    PanelGeometrie = new QWidget(this);
    PanelGeometrie->setObjectName(QStringLiteral("PanelGeometrie"));
    auto* layout = new QVBoxLayout(PanelGeometrie);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(PanelGeometrie);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(27);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(0xb5, 0x00, 0x00));
    Panel1->setPalette(pal);
    layout->addWidget(Panel1);

    NotebookMain = new QStackedWidget(PanelGeometrie);
    NotebookMain->setObjectName(QStringLiteral("NotebookMain"));
    layout->addWidget(NotebookMain, 1);
    auto page = [this](const char* name) {
        auto* w = new QWidget(NotebookMain);
        w->setObjectName(QString::fromLatin1(name));
        NotebookMain->addWidget(w);
        return w;
    };
    PanelKatalog = page("PanelKatalog");
    PanelTrasse = page("PanelTrasse");
    PanelProjekt = page("PanelProjekt");
    PanelKatalog->setAccessibleName(QStringLiteral("Produktkatalog"));
    PanelTrasse->setAccessibleName(QStringLiteral("Trasse"));
    PanelProjekt->setAccessibleName(QStringLiteral("Projekt"));

    SetDockControl(PanelGeometrie);
    LogoStep(lsGeometrie);
}

TFormGeometrie::~TFormGeometrie()
{
    if (FormGeometrie == this)
        FormGeometrie = nullptr;
}

void TFormGeometrie::ShowPage(const QString& name)
{
    for (QWidget* w : {PanelKatalog, PanelTrasse, PanelProjekt})
        if (w->accessibleName() == name)
            NotebookMain->setCurrentWidget(w);
}
