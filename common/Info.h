#pragma once
// The information dialog's texts and the update start that the main program
// and the information program share (windows in common/ui/InfoForms.h).

#include <QString>
#include <QStringList>

#include <array>

// The maker's details shown on the maker's page.
struct TMakerInfo {
    QString FirmName;
    QString ShortName;
    QString Street;
    QString Town; // postcode and town
    QString Phone;
    QString Homepage;
    QString Email;
};
TMakerInfo MakerInfo();

// The firm's name, postal address and web address in three lines, as its
// information page shows them (texts 468, 469 and 470, 471): the address of
// the print-outs' page header.
std::array<QString, 3> HerstellerAdresse();

// Text 232, " ", the version of "Kolvanti.exe" (VersionsText).
QString InfoVersionText();
// Caption of the information dialog: text 231, " ", ProgrammCaption.
QString InfoCaption();
// The HTML of the client firm's page and of the maker's page.
QString InfoVesslerHtml();
QString InfoHerstellerHtml();
// Caption of the client firm's page and of the maker's page.
QString InfoVesslerCaption();
QString InfoHerstellerCaption();
// Texts 233, 234, 235 joined by blanks: the question before the update.
QString NuvradoQuestionText();

// The parameters of the update program: "Starten", the caller's own
// parameters and "TRANSLATEMASTERFIX" when that switch is on.
QStringList NuvradoStartParameters(const QStringList& ownParams, bool translateMaster);
// The file steps before the update program starts, in the program folder:
// when "NuvradoBack" exists, "Nuvrado" is deleted and "NuvradoBack" renamed
// to it; then "Nuvrado" is copied to "NuvradoBack" (so a running update
// program can replace its spare copy). False when a step failed.
bool PrepareNuvradoFiles(const QString& programFolder);
// The file steps, then starts "Nuvrado" of the program folder detached,
// with the program folder as working folder. Failures are not reported;
// the result says whether the program started.
bool StartNuvrado(const QString& programFolder, const QStringList& ownParams, bool translateMaster);
