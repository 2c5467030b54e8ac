/*
 * Switches a form's font family to Arial unless the DPI is 96, keeping the font's other
 * properties; a null form is ignored.
 */
#include "common/ui/NuvradoToolsUi.h"

#include "common/NuvradoTools.h"

#include <QFont>
#include <QWidget>

void FixFormFontForDpi(QWidget* Form, int Dpi)
{
    if (!Form || Dpi == 96)
        return;
    QFont f = Form->font();
    f.setFamily(QStringLiteral("Arial"));
    Form->setFont(f);
}

void FixFormFontForDpi(QWidget* Form)
{
    FixFormFontForDpi(Form, ScreenDpi());
}
