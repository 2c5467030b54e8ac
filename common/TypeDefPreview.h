#pragma once
// The record that the main program hands to the print-preview library, and
// the contract for loading that library.
//
// Both deliverables are built from this one header with the same compiler
// and the same Qt, so the record passes by reference with its QString
// members as they are. The caller owns the record; the library only reads it
// while ShowHtmlFile runs and leaves it unchanged.

#include <QString>

#include <array>
#include <cstdint>

// The five labels or the five values of the page header, indices 0 to 4.
using TPrevievHeaderList = std::array<QString, 5>;

struct TPreviewData {
    QString ProjectFile;             // full path of the project file; right of every footer
    QString VersionText;             // program name and version; left of every footer
    QString HtmlFile;                // full path of the HTML document to show
    TPrevievHeaderList HeaderLabels; // labels of the header table, in row order
    TPrevievHeaderList HeaderValues; // row i beside label i
    std::int32_t Reserved = 0;       // carried along, no behaviour depends on it; the main program passes 1
};

// The heading that opens each route's part of the print document after the
// first on a new page; the preview lays those parts out apart.
inline constexpr const char* kSeitenwechsel = "<h1 style=\"page-break-before: always\">";

// Type of the library's one export, extern "C" void ShowHtmlFile(const
// TPreviewData&). It shows TPreviewData::HtmlFile in the modal preview window
// and returns when the window is closed or the page layout was cancelled.
// Errors pass to the caller as exceptions derived from std::exception
// (EKolvanti for the system's own failures).
using TShowHtmlFileProc = void (*)(const TPreviewData&);

// Loader contract: the library is loaded by absolute path from the program
// folder (the folder of the running executable), once, and kept loaded; the
// export is looked up by name at every print.
inline constexpr const char* kPreviewLibraryFile = "libKolvantiPreview.so";
inline constexpr const char* kShowHtmlFileExport = "ShowHtmlFile";
