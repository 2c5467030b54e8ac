#pragma once
// The content of the project page: the open project's data in three groups
// (project data with the builder's address and the country, designer with
// the processing date, customer), the address buttons that take an address
// from the address book and the country button. The page keeps its own copy
// of the project data and hands every change to the open project.
//
// The page form (TFormProjekt) places this widget in its scroll box and
// forwards SetProjektData and getLand to it. The route page shows a route's
// data with the same widget in its route form: with a group of route data
// (building section, route name, free lines) and without the country.

#include "frame/UProjektDataObj.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <optional>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class TProjektSeite : public QWidget {
    Q_OBJECT
public:
    enum class TArt { Projekt, Trasse };
    explicit TProjektSeite(QWidget* Parent = nullptr, TArt Form = TArt::Projekt);
    ~TProjektSeite() override;

    // Copies Data (none: cleared data) and shows it.
    void SetProjektData(const TProjektData* Data);
    const TProjektData& GetProjektData() const { return ProjektData; }
    // The country of the page's project data (the catalogue dialogs' country).
    std::uint8_t getLand() const { return ProjektData.Land; }
    void Translate();
    void ShowData();
    void ReadForm();

    // What the page needs of the rest of the program; each may be empty.
    // The open project takes the page's data (TProjekt::SetProjektData).
    std::function<void(const TProjektData& Data)> ProjektUebernehmen;
    // Whether the open project has routes (the country is then fixed).
    std::function<bool()> ProjektHatTrassen;
    // The country selection, started with the current code; the chosen code
    // or none on Cancel.
    std::function<std::optional<int>(int Code)> LandWaehlen;
    // The name of a country code.
    std::function<QString(int Code)> LandName;
    // Runs the address book on an address; true on OK.
    std::function<bool(TAdressData& Adresse)> AdressBuch;

    // One group of address fields.
    struct TAdressFelder {
        QLineEdit *Name1 = nullptr, *Name2 = nullptr, *Name3 = nullptr, *Strasse = nullptr, *PLZ = nullptr,
                  *Ort = nullptr, *Ansprech = nullptr, *Tel = nullptr, *Email = nullptr, *Fax = nullptr,
                  *Mobil = nullptr;
        QPlainTextEdit* Zusatztext = nullptr;
    };

    QLabel* StaticTextHeadline;
    QGroupBox *GroupBoxProjektdaten, *GroupBoxBearbeiter, *GroupBoxKunde;
    QLineEdit *EditProjektdat_Nr, *EditProjektdat_Bezeichnung;
    // Project form only (nullptr on the route page).
    QLineEdit* EditLand = nullptr;
    QToolButton* EditLandButton = nullptr;
    // Route form only (nullptr on the project page).
    QGroupBox* GroupBoxTrassendaten = nullptr;
    QLineEdit* EditTrassendaten_Bauabschnitt = nullptr;
    QLineEdit* EditTrassendaten_Bezeichnung = nullptr;
    QPlainTextEdit* EditTrassendaten_Zusatz = nullptr;
    TAdressFelder Bauherr, Bearbeiter, Kunde;
    QDateEdit* DateTimePickerBearbeiter;
    QToolButton *SpeedButtonProjektadresse, *SpeedButtonBearbeiteradresse, *SpeedButtonKundenadresse;

    void SpeedButtonAdresseClick(TAdressData& Adresse);
    void EditLandButtonClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Eingabefeld(QWidget* Feld);
    // `Kopf` makes the group's leading rows (before the address fields, so
    // that Tab reaches them first).
    QGroupBox* Gruppe(TAdressFelder& F, const QString& Name, bool MitNamen23, QToolButton*& Knopf,
                      const std::function<void(QGroupBox* Box, QGridLayout* Layout)>& Kopf = {});
    void ShowAdresse(const TAdressFelder& F, const TAdressData& A);
    void ReadAdresse(const TAdressFelder& F, TAdressData& A);
    void Uebergeben();

    TArt Art;
    TProjektData ProjektData;
    std::vector<std::pair<QLabel*, int>> labels_;
    bool ShowingData = false;
    bool ReadingForm = false;
};
