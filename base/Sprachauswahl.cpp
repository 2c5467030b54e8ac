/*
 * Keeps the chosen language, opens its text table and hands texts out by number. A change of
 * language runs through SetSprache, which settles on an available language and switches the
 * tables, and then TranslateAll, which refreshes the captions and calls the registered forms.
 * Checking a button runs its click handler, so SetSprache and SelectCurrentLanguage can call each
 * other until button and SprachIndex agree. SprachIndex is a global shared with the rest of the
 * program, and AlteSprache keeps the value that Cancel goes back to.
 */
#include "base/Sprachauswahl.h"

#include "common/KvHelp.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/TranslateIni.h"

#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

TFormLG* FormLG = nullptr;

namespace {

// The row position is the value of SprachIndex and of the button index, so rows must not be
// reordered. Several languages share the GB help file.
constexpr std::array<TLanguageInfo, LanguageCount> LanguageTable = {{
    {"D", "RadioButtonDeutsch", "Deutsch", "KOLVANTI_HELP_D.hlp", 39, false},
    {"GB", "RadioButtonEnglisch", "Englisch", "KOLVANTI_HELP_GB.hlp", 40, false},
    {"F", "RadioButtonFranzoesisch", "Französisch", "KOLVANTI_HELP_GB.hlp", 41, false},
    {"DK", "RadioButtonDaenisch", "Dänisch", "KOLVANTI_HELP_GB.hlp", 42, false},
    {"NL", "RadioButtonNiederlaendisch", "Niederländisch", "KOLVANTI_HELP_GB.hlp", 43, false},
    {"E", "RadioButtonSpanisch", "Spanisch", "KOLVANTI_HELP_GB.hlp", 44, true},
    {"I", "RadioButtonItalienisch", "Italienisch", "KOLVANTI_HELP_I.hlp", 45, false},
    {"U", "RadioButtonUngarisch", "Ungarisch", "KOLVANTI_HELP_GB.hlp", 46, true},
    {"PL", "RadioButtonPolnisch", "Polnisch", "KOLVANTI_HELP_GB.hlp", 47, false},
    {"CZ", "RadioButtonTschechisch", "Tschechische Republik", "KOLVANTI_HELP_GB.hlp", 710, true},
}};

// Hourglass while the forms are retranslated (only where a screen exists).
class BusyCursor {
public:
    // The cast gives null without an application object or with a plain QCoreApplication, and then
    // the cursor is left alone.
    BusyCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the override cursor a second time.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

}  // namespace

const std::array<TLanguageInfo, LanguageCount>& Languages()
{
    return LanguageTable;
}

QString LanguageTableName(const char* prefix, int languageIndex)
{
    // The index is not checked; callers must pass 0 to LanguageCount - 1.
    return QString::fromLatin1(prefix) + QString::fromLatin1(LanguageTable[std::size_t(languageIndex)].suffix);
}

TFormLG::TFormLG(ILanguageTextSource* source, QObject* parent) : QObject(parent), source_(source)
{
    // The first instance becomes the global one; a further form neither replaces it nor clears it
    // when destroyed.
    if (!FormLG)
        FormLG = this;
}

TFormLG::~TFormLG()
{
    if (FormLG == this)
        FormLG = nullptr;
}

QString TFormLG::GetText(int nr) const
{
    if (ShowTxtNr)
        return QStringLiteral("?%1?").arg(nr);
    // With the ident box checked, text 26 is returned as "26=" followed by its text. The prefix is
    // left out when no text is found.
    const QString prefix = dbIdentChecked_ ? (QString::number(nr) + QLatin1Char('=')).left(10) : QString();
    if (source_ && source_->IsOpen()) {
        const std::optional<QString> text = source_->Text(nr);
        // An empty text counts as missing and yields the number with a question mark.
        if (text && !text->isEmpty())
            return prefix + *text;
    }
    return QString::number(nr) + QLatin1Char('?');
}

// Applies SprachIndex to everything that depends on the language. It can re-enter itself through
// the button's click handler; the outer call then returns at once, because the inner one has
// already switched the tables.
void TFormLG::SetSprache()
{
    // From here until Open below, GetText finds no texts, and the stateChanged signal of
    // EnableLanguages falls into this gap.
    if (source_)
        source_->Close();
    EnableLanguages();

    if (!IsCurrentLanguageChecked()) {
        SelectCurrentLanguage();
        return;
    }
    for (int i = 0; i < LanguageCount; ++i) {
        if (checked_[std::size_t(i)] && !enabled_[std::size_t(i)]) {
            // The stored language's table is missing: German.
            SprachIndex = 0;
            // Button 0 is always enabled, so the nested call passes this check and the recursion
            // ends.
            SelectCurrentLanguage();
            return;
        }
    }

    const int index = std::min<int>(SprachIndex, LanguageCount - 1);
    applied_.suffix = QString::fromLatin1(LanguageTable[std::size_t(index)].suffix);
    applied_.lg01 = LanguageTableName("LG01_", index);
    applied_.text = LanguageTableName("Text_", index);
    applied_.lgArt = LanguageTableName("LGArt_", index);
    applied_.helpFile = ProgrammPfad + QString::fromLatin1(LanguageTable[std::size_t(index)].helpFile);
    SetApplicationHelpFile(applied_.helpFile);

    // The text table is opened before the table users are told; if Open throws, they keep their
    // previous tables.
    if (source_)
        source_->Open(applied_.lg01);
    for (ILanguageTableUser* user : tableUsers_)
        user->ApplyLanguageTables(applied_);

    WriteTranslateIni();
}

void TFormLG::SelectCurrentLanguage()
{
    // All buttons are cleared first, as CheckButton does nothing for one already checked. This way
    // the click handler runs even if the language is unchanged.
    checked_.fill(false);
    emit stateChanged();
    // A SprachIndex of 200 selects button 9, and the click handler then writes 9 back to
    // SprachIndex.
    CheckButton(std::min<int>(SprachIndex, LanguageCount - 1));
}

bool TFormLG::IsCurrentLanguageChecked() const
{
    // The range test comes first and keeps a too large SprachIndex from indexing the array.
    return SprachIndex < LanguageCount && checked_[SprachIndex];
}

void TFormLG::EnableLanguages()
{
    for (int i = 0; i < LanguageCount; ++i) {
        const TLanguageInfo& lang = LanguageTable[std::size_t(i)];
        bool enabled;
        // German is enabled without looking for its table, since it is the fallback of SetSprache.
        if (i == 0)
            enabled = true;
        else if (lang.masterOnly && !IsTranslateMasterFix)
            enabled = false;
        else
            enabled = source_ && source_->TableExists(LanguageTableName("LG01_", i));
        enabled_[std::size_t(i)] = enabled;
    }
    emit stateChanged();
}

void TFormLG::TranslateAll(bool bringToFront)
{
    BusyCursor busy;
    Translate();
    WriteTranslateIni();
    LoadMessageDialogTexts();
    // The owner pointer turns null when the form is destroyed, so its callback is skipped and need
    // not be unregistered.
    for (Target& target : targets_)
        if (target.owner && target.translate)
            target.translate();
    if (bringToFront)
        emit bringToFrontRequested();
}

void TFormLG::WriteTranslateIni()
{
    // The file already holds these texts when the same table with the same
    // switches was written last and nobody changed the file since.
    const QString file = ProgrammPfad + TranslateIniFileName;
    // The key holds all that decides the content and place of the file, such as "LG01_D|00|" plus
    // the path with both switches off.
    const QString key = applied_.lg01 + QLatin1Char('|') + QString::number(int(ShowTxtNr)) +
                        QString::number(int(dbIdentChecked_)) + QLatin1Char('|') + file;
    const QFileInfo fi(file);
    if (key == writtenKey_ && fi.exists() && fi.lastModified() == writtenTime_ && fi.size() == writtenSize_)
        return;
    WriteTranslateIniFile(file, [this](int nr) { return GetText(nr); });
    // A new QFileInfo is needed because the first one may have cached the state from before the
    // write.
    const QFileInfo written(file);
    writtenKey_ = key;
    writtenTime_ = written.lastModified();
    writtenSize_ = written.size();
}

void TFormLG::Translate()
{
    texts_.caption = GetText(26);
    texts_.groupBox = GetText(25);
    for (int i = 0; i < LanguageCount; ++i)
        texts_.languages[std::size_t(i)] = GetText(LanguageTable[std::size_t(i)].captionTextNr);
    texts_.ok = GetText(22);
    texts_.cancel = GetText(23);
    texts_.help = GetText(20);
    emit translated();
}

void TFormLG::SetLanguageIndex(std::uintptr_t wParam)
{
    // Only the low byte counts: 0x102 selects language 2. AlteSprache follows, so a later Cancel
    // returns to this language.
    SprachIndex = std::uint8_t(wParam & 0xFF);
    AlteSprache = SprachIndex;
    SetSprache();
    TranslateAll(true);
}

void TFormLG::FormShow()
{
    EnableLanguages();
    checkBoxesVisible_ = IsTranslateMasterFix;
    emit stateChanged();
    // Outside master mode the boxes are hidden, so they are also switched off; otherwise numbers
    // or prefixes would stay in the texts with no way to remove them.
    if (!IsTranslateMasterFix) {
        SetCheckBoxTxtNr(false);
        SetCheckBoxDBIdent(false);
    }
    // Remembered before SetSprache, which may fall back to German and change SprachIndex.
    AlteSprache = SprachIndex;
    SetSprache();
    SelectCurrentLanguage();
    Translate();
}

void TFormLG::RadioButtonSprachauswahlClick()
{
    // With no button checked, SprachIndex keeps its value.
    for (int i = 0; i < LanguageCount; ++i)
        if (checked_[std::size_t(i)])
            SprachIndex = std::uint8_t(i);
    SetSprache();
    TranslateAll(true);
}

void TFormLG::BitBtnOkClick()
{
    // The language was already applied when its button was clicked; OK makes it the one to return
    // to and asks for a redraw.
    AlteSprache = SprachIndex;
    SetSprache();
    TranslateAll(true);
    if (RequestRedraw)
        RequestRedraw(2);
    emit finished(true);
}

void TFormLG::BitBtnCancelClick()
{
    // The checked button still shows the rejected language, so SetSprache moves it back through
    // SelectCurrentLanguage.
    SprachIndex = AlteSprache;
    SetSprache();
    TranslateAll(true);
    emit finished(false);
}

void TFormLG::CheckBoxTxtNrClick()
{
    // Serves both check boxes: the number switch is copied here, while GetText reads the ident
    // switch directly.
    ShowTxtNr = txtNrChecked_;
    TranslateAll(true);
}

void TFormLG::SetButtonChecked(int index, bool checked)
{
    if (index < 0 || index >= LanguageCount)
        return;
    if (checked) {
        CheckButton(index);
    } else if (checked_[std::size_t(index)]) {
        // Unchecking only updates the state; the language in use stays as it is.
        checked_[std::size_t(index)] = false;
        emit stateChanged();
    }
}

void TFormLG::CheckButton(int index)
{
    if (checked_[std::size_t(index)])
        return;
    // The other buttons go off first, then the click handler runs.
    checked_.fill(false);
    checked_[std::size_t(index)] = true;
    emit stateChanged();
    RadioButtonSprachauswahlClick();
}

void TFormLG::SetCheckBoxTxtNr(bool checked)
{
    // An unchanged value returns early, which spares a full retranslation.
    if (txtNrChecked_ == checked)
        return;
    txtNrChecked_ = checked;
    emit stateChanged();
    CheckBoxTxtNrClick();
}

void TFormLG::SetCheckBoxDBIdent(bool checked)
{
    if (dbIdentChecked_ == checked)
        return;
    dbIdentChecked_ = checked;
    emit stateChanged();
    CheckBoxTxtNrClick();
}

void TFormLG::SetTranslateTarget(TTranslateTarget target, QObject* owner, std::function<void()> translate)
{
    // There is one slot per target, so registering again replaces the earlier callback.
    targets_[std::size_t(target)] = {owner, std::move(translate)};
}

void TFormLG::AddTableUser(ILanguageTableUser* user)
{
    // Null and repeated registrations are ignored, so each user is switched once per change. The
    // pointers are not owned; a user has to be removed before it is destroyed.
    if (user && std::find(tableUsers_.begin(), tableUsers_.end(), user) == tableUsers_.end())
        tableUsers_.push_back(user);
}

void TFormLG::RemoveTableUser(ILanguageTableUser* user)
{
    tableUsers_.erase(std::remove(tableUsers_.begin(), tableUsers_.end(), user), tableUsers_.end());
}

QString GetText(int nr)
{
    return FormLG ? FormLG->GetText(nr) : QString::number(nr) + QLatin1Char('?');
}

QString GetTextMit(int nr, std::initializer_list<QString> werte)
{
    QString m = GetText(nr);
    // The search goes on behind the inserted value, so a "%s" inside a value is not replaced. "%s
    // von %s" with 3 and 10 becomes "3 von %s", then "3 von 10".
    qsizetype von = 0;
    for (const QString& w : werte) {
        const qsizetype at = m.indexOf(QLatin1String("%s"), von);
        // Surplus values are dropped; with too few values the remaining "%s" stay in the text.
        if (at < 0)
            break;
        m.replace(at, 2, w);
        von = at + w.size();
    }
    return m;
}
