// The library's one export.

#include "preview/HTMLPreview.h"
#include "platform/KvError.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/TypeDefPreview.h"
#include "preview/ui/UPreviewForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <dlfcn.h>

namespace {

// The folder the library was loaded from: the program folder it ships in.
QString LibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&LibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// The library's start-up values: its program folder is the folder it was
// loaded from (which is the program's own folder when both ship together).
const bool kLibraryInitialised = [] {
    InitTypeDefQV(LibraryFolder());
    return true;
}();

// The warning shown when the logo cannot be read.
QString LogoWarnung(const THTMLPreview& viewer)
{
    return TranslatedText(1655) + QStringLiteral(" \"") + viewer.LogoFile() + QStringLiteral("\" (") + viewer.LogoError()
           + QStringLiteral(")\n") + TranslatedText(1656);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void ShowHtmlFile(const TPreviewData& Data) {
    (void)kLibraryInitialised;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EKolvanti("Die Druckvorschau braucht eine laufende Anwendung mit Fenstern.");
    // A private copy: the caller's record stays untouched whatever happens.
    const TPreviewData data = Data;

    THTMLPreview viewer(ProgrammPfad);
    viewer.SetPreviewData(data);
    viewer.LoadHtmlFile(data.HtmlFile);

    if (viewer.Logo.isNull()) {
        // The pages are printed without the logo; the user learns why.
        QMessageBox::warning(QApplication::activeWindow(), TranslatedText(614), LogoWarnung(viewer));
    }
    RunPreview(viewer, QApplication::activeWindow());
}
