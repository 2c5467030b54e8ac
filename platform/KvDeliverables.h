#pragma once
// File names of the deliverables. The system's texts and its own lookups
// name them the Windows way ("Kolvanti.exe", "KolvantiPreview.dll"); on
// Linux they are:
//   Kolvanti.exe         -> Kolvanti
//   KolvantiInfo.exe     -> KolvantiInfo
//   Nuvrado.exe          -> Nuvrado
//   NuvradoBack.exe      -> NuvradoBack
//   Calcuvar.dll         -> libCalcuvar.so
//   KolvantiPreview.dll  -> libKolvantiPreview.so
// Any other "x.exe" becomes "x" and "x.dll" becomes "libx.so" (without
// regard to case of the extension); other names stay as they are. A folder
// part is kept.

#include <QString>

QString DeliverableFileName(const QString& windowsName);
