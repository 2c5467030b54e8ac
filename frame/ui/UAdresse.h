#pragma once
// TFormAdresse: the address book dialog. It shows the table "Adresse" of the
// user database record by record (TAdressBuch holds the logic) and returns
// the chosen address. Created by the handler that runs it, used for one
// Execute and freed.

#include "frame/UAdressBuch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TFormAdresse : public QDialog {
    Q_OBJECT
public:
    TFormAdresse(QWidget* Owner, const QSqlDatabase& Db);
    // On the user file of the catalogue database.
    explicit TFormAdresse(QWidget* Owner);
    ~TFormAdresse() override;

    // Shows the book modally; true after OK, and then the shown address has
    // been copied into Adresse (when given).
    bool Execute(TAdressData* Adresse);
    // Everything Execute does before the book is shown (used by tests).
    void Vorbereiten(const TAdressData* Adresse);
    void Translate();

    TAdressBuch& Buch() { return buch_; }

    QLabel* LabelPos;
    QToolButton *ToolButtonFirst, *ToolButtonPrior, *ToolButtonNext, *ToolButtonLast, *ToolButtonAdd,
        *ToolButtonDel, *ToolButtonPost, *ToolButtonCancel, *ToolButtonSearch;
    QLineEdit *Edit_Name1, *Edit_Name2, *Edit_Name3, *Edit_Strasse, *Edit_PLZ, *Edit_Ort, *Edit_Ansprech,
        *Edit_Tel, *Edit_Email, *Edit_Fax, *Edit_Mobil;
    QPlainTextEdit* Memo_Zusatztext;
    QPushButton *ButtonOK, *ButtonAbbrechen, *ButtonHilfe;

    // Escape and the close box: like the dialog's Cancel, refused (with a
    // message) while a new or changed address waits to be posted or
    // cancelled, so that it is not lost.
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowData();
    void ReadForm();
    void UpdateControls();
    void Edit_Change();
    // Runs a step of the book; a database error is shown and the mode kept.
    template <class F>
    void Schritt(F&& f);

    TAdressBuch buch_;
    std::vector<QLabel*> labels_;
    bool ShowingData = false;
    bool ReadingForm = false;
};
