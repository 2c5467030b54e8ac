#pragma once
// Texts by number and the choice of language (unit Sprachauswahl).
//
// TFormLG is the language form without its widgets: it holds the text table
// of the current language, the state of the ten language buttons and the two
// translation-master check boxes, switches the language-dependent tables,
// retranslates the long-lived forms and writes "Translate.ini". The window
// (frame/ui/SprachauswahlForm.h) shows this state and forwards the user's
// clicks; everything here also runs without a window.
//
// The global FormLG is the one instance of the main program. The main window
// creates it, registers itself as a translate target and then calls
// SetSprache once, which applies the stored language.

#include <QObject>
#include <QPointer>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

inline constexpr int LanguageCount = 10;

struct TLanguageInfo {
    const char* suffix;         // names the language's tables: "LG01_" + suffix
    const char* radioButton;    // component name of its button
    const char* designCaption;  // caption before the texts are applied
    const char* helpFile;       // help file in the program folder
    int captionTextNr;          // caption of its button
    bool masterOnly;            // offered only in translation-master mode
};

// The ten languages, indexed by SprachIndex.
const std::array<TLanguageInfo, LanguageCount>& Languages();

// Table names of a language: prefix "LG01_", "Text_" or "LGArt_" + suffix.
QString LanguageTableName(const char* prefix, int languageIndex);

// The text table of the form (table LG01_<suffix>: fields Nr and Text).
class ILanguageTextSource {
public:
    virtual ~ILanguageTextSource() = default;
    // Whether the table exists (names compare without case).
    virtual bool TableExists(const QString& tableName) const = 0;
    // Opens the table; raises EKolvanti when that fails.
    virtual void Open(const QString& tableName) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The Text field of record Nr, or nothing when there is no such record.
    virtual std::optional<QString> Text(int nr) const = 0;
};

// The language tables as they are switched together.
struct TLanguageTables {
    QString suffix;    // "D", "GB", ...
    QString lg01;      // texts by number
    QString text;      // catalogue texts
    QString lgArt;     // article texts
    QString helpFile;  // full path of the help file
};

// A data module whose tables follow the language (the catalogue data modules).
class ILanguageTableUser {
public:
    virtual ~ILanguageTableUser() = default;
    // Takes the new table names and reopens its language tables. A database
    // error passes as an exception.
    virtual void ApplyLanguageTables(const TLanguageTables& tables) = 0;
};

// The long-lived forms whose Translate routine TranslateAll runs, in order.
enum class TTranslateTarget {
    MainForm, Objektinspektor, Trasse, Zeichnung, Rohr, Montageschiene, Katalog, Projekt, Anker
};
inline constexpr int TranslateTargetCount = 9;

// Captions of the language form in the current language.
struct TFormLGTexts {
    QString caption;
    QString groupBox;
    std::array<QString, LanguageCount> languages;
    QString ok, cancel, help;
};

class TFormLG : public QObject {
    Q_OBJECT
public:
    // `source` is the form's text table; it is not owned and must outlive the form.
    explicit TFormLG(ILanguageTextSource* source, QObject* parent = nullptr);
    ~TFormLG() override;

    // The text of a number in the current language ("12?" when missing).
    QString GetText(int nr) const;

    void SetSprache();
    void SelectCurrentLanguage();
    bool IsCurrentLanguageChecked() const;
    void EnableLanguages();
    void TranslateAll(bool bringToFront);
    void WriteTranslateIni();
    void Translate();
    // Message 1031: the language is the low byte of wParam.
    void SetLanguageIndex(std::uintptr_t wParam);

    // Event handlers of the form.
    void FormShow();
    void RadioButtonSprachauswahlClick();
    void BitBtnOkClick();
    void BitBtnCancelClick();
    void CheckBoxTxtNrClick();

    // The controls' state. Checking a language button that is not checked yet
    // runs RadioButtonSprachauswahlClick once; so does a user's click on it.
    bool ButtonChecked(int index) const { return checked_[std::size_t(index)]; }
    bool ButtonEnabled(int index) const { return enabled_[std::size_t(index)]; }
    void SetButtonChecked(int index, bool checked);
    // Changing a check box runs CheckBoxTxtNrClick.
    bool CheckBoxTxtNrChecked() const { return txtNrChecked_; }
    bool CheckBoxDBIdentChecked() const { return dbIdentChecked_; }
    void SetCheckBoxTxtNr(bool checked);
    void SetCheckBoxDBIdent(bool checked);
    bool CheckBoxesVisible() const { return checkBoxesVisible_; }

    std::uint8_t AlteSprache = 0;
    bool ShowTxtNr = false;

    // Captions set by the last Translate.
    const TFormLGTexts& Texts() const { return texts_; }
    // The table names applied by the last SetSprache.
    const TLanguageTables& AppliedTables() const { return applied_; }

    // Registers the Translate routine of a long-lived form; it runs while
    // `owner` exists.
    void SetTranslateTarget(TTranslateTarget target, QObject* owner, std::function<void()> translate);
    void AddTableUser(ILanguageTableUser* user);
    void RemoveTableUser(ILanguageTableUser* user);
    // Redraw request to the drawing window (message 1027 with its flags).
    std::function<void(int flags)> RequestRedraw;

signals:
    // The buttons' or check boxes' state changed.
    void stateChanged();
    // Translate ran: the window takes Texts().
    void translated();
    // TranslateAll asks the visible window to come to the front.
    void bringToFrontRequested();
    // OK or Cancel ended the dialog (true for OK).
    void finished(bool ok);

private:
    void CheckButton(int index);

    ILanguageTextSource* source_;
    std::array<bool, LanguageCount> checked_{};
    std::array<bool, LanguageCount> enabled_{};
    bool txtNrChecked_ = false;
    bool dbIdentChecked_ = false;
    bool checkBoxesVisible_ = false;
    TFormLGTexts texts_;
    TLanguageTables applied_;
    // What "Translate.ini" was last written from, and the file as written.
    QString writtenKey_;
    QDateTime writtenTime_;
    qint64 writtenSize_ = -1;

    struct Target {
        QPointer<QObject> owner;
        std::function<void()> translate;
    };
    std::array<Target, TranslateTargetCount> targets_;
    std::vector<ILanguageTableUser*> tableUsers_;
};

// The language form of the main program; null while none exists.
extern TFormLG* FormLG;

// FormLG->GetText(nr), or "nr?" while there is no language form.
QString GetText(int nr);
// GetText(nr) with each "%s" replaced by the next of `werte`, in order.
QString GetTextMit(int nr, std::initializer_list<QString> werte);
