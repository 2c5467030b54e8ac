#pragma once
// The address book without its window: the table "Adresse" of the user
// database, browsed record by record, with the modes browse (0), new (1) and
// change (2), the protected records 1 and 2, the search for a given address
// and the state of the book's buttons. The form TFormAdresse shows it and
// forwards the user's actions. Every statement binds its values.

#include "frame/UProjektDataObj.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Which controls of the book are enabled, and the position text.
struct TAdressBuchZustand {
    bool First = false, Prior = false, Next = false, Last = false;
    bool Add = false, Search = false, OK = false, Abbrechen = false;
    bool Del = false, Post = false, Cancel = false;
    QString Position; // "3 / 17", or "..." for a new record
    friend bool operator==(const TAdressBuchZustand&, const TAdressBuchZustand&) = default;
};

// Answers of a question with Yes, No and Cancel.
enum class TAntwort { Ja, Nein, Abbrechen };

class TAdressBuch {
public:
    // The table must exist in Db. Raises EKolvanti when it cannot be read.
    explicit TAdressBuch(const QSqlDatabase& Db, const QString& Table = QStringLiteral("Adresse"));

    // The window's services: the text of a number, the information message
    // (platform dialog), the delete confirmation (Yes/No), the question of a
    // protected record (Yes/No/Cancel), and the refresh of the fields after
    // AdressData changed.
    std::function<QString(int Nr)> Text;
    std::function<void(const QString& Text)> Information;
    std::function<bool(const QString& Text)> LoeschenBestaetigen;
    std::function<TAntwort(const QString& Text)> GeschuetztFragen;
    std::function<void()> ShowData;

    // Start of Execute: takes a copy of the given address (if any); shows
    // the first record for an empty address, else the record that matches
    // it; when none matches, shows text 839 and 840 and offers the address
    // as a new record.
    void Start(const TAdressData* Adresse);
    // Copies the shown address into Adresse (after OK).
    void Uebernehmen(TAdressData& Adresse) const { Adresse.Assign(AdressData); }

    void First();
    void Prior();
    void Next();
    void Last();
    void Add();
    void Cancel();
    void Del();
    // Stores a new or changed record; a failing statement passes its error
    // on and keeps the mode.
    void Post();
    // A field changed: the form has written AdressData; browse mode turns
    // into change mode.
    void FeldGeaendert();

    // Looks for a record equal to AdressData (ASCII letters without regard
    // to case); moves to it and returns true when found.
    bool FindAdresse();

    TAdressBuchZustand Zustand() const;
    std::uint8_t GetModus() const { return Modus; }
    int RecordCount() const { return static_cast<int>(nummern_.size()); }
    // 1-based position of the current record; 0 on an empty table.
    int RecNo() const { return pos_ + 1; }
    // AdrNr of the current record, -1 on an empty table.
    int AktuelleAdrNr() const;

    TAdressData AdressData;

private:
    void Neuladen();
    void Gehe(int Index);
    void ReadRecord();
    void WriteRecord();
    void ShowRecord();
    void SetModus(std::uint8_t M) { Modus = M; }
    QString T(int Nr) const;

    QSqlDatabase db_;
    QString table_;
    std::vector<int> nummern_; // AdrNr in table order
    int pos_ = -1;
    std::uint8_t Modus = 0;
};
