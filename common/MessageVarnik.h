#pragma once
// The message box of the system: window captions and button texts come from
// "Translate.ini" in the current language. Until LoadMessageDialogTexts has
// run, the platform's own message box is shown instead.
//
// This module decides everything about a dialog (caption, icon, buttons,
// default and cancel button); showing it is left to a presenter that the
// window layer installs (common/ui/MessageVarnikUi.h). Without a presenter
// (headless runs) nothing is shown: the message goes to the log and the
// answer is that of the cancel button, as if the user had pressed Escape.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons in the order in which a dialog shows them.
enum class TMsgDlgBtn : std::uint8_t {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};
inline constexpr int MsgDlgBtnCount = 11;

// A set of buttons.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            bits_ |= Bit(b);
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return (bits_ & Bit(b)) != 0; }
    constexpr TMsgDlgButtons& operator<<(TMsgDlgBtn b)
    {
        bits_ |= Bit(b);
        return *this;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint16_t Bits() const { return bits_; }

private:
    static constexpr std::uint16_t Bit(TMsgDlgBtn b) { return std::uint16_t(1u << unsigned(b)); }
    std::uint16_t bits_ = 0;
};

// Modal results, numbered as the stored values and callers expect them.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

enum class TMsgDlgIcon { None, Exclamation, Hand, Asterisk, Question };

struct TMessageButton {
    TMsgDlgBtn button;
    QString caption;  // may hold an "&" accelerator
    QString name;     // component name: "Yes", "No", "OK", ...
    int modalResult;  // mrNone for Help
};

// Everything a presenter needs to build one dialog.
struct TMessageDialogLayout {
    QString message;  // shown as plain text, never as markup
    QString caption;
    TMsgDlgType type = TMsgDlgType::mtInformation;
    TMsgDlgIcon icon = TMsgDlgIcon::None;
    std::vector<TMessageButton> buttons;  // in display order
    int defaultIndex = -1;                    // index into buttons, -1 = none
    int cancelIndex = -1;                     // answers Escape and the close box
    int helpContext = 0;
    bool translated = true;  // false: the platform's own captions (texts not loaded)
};

// Loads (again) the captions and button texts from "Translate.ini"; the main
// program calls it whenever a language is applied.
void LoadMessageDialogTexts();
// Whether LoadMessageDialogTexts has run (the OK caption is set).
bool MessageDialogTextsLoaded();
// Drops the loaded texts (the state before the first load).
void ResetMessageDialogTexts();

// The layout decisions for one translated dialog.
TMessageDialogLayout CreateTranslatedMessageDialog(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons);
// The same for the platform's own dialog, used before the texts are loaded.
TMessageDialogLayout CreatePlatformMessageDialog(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons);

// Shows the dialog modally and returns the modal result of the pressed button.
int TranslatedMessageDlg(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx);

// The two plain messages of the dialogs: an information and an error, each
// with an OK button.
void ShowInformationMessage(const QString& msg);
void ShowErrorMessage(const QString& msg);

// Shows a prepared dialog and returns the modal result of the pressed button.
using TMessagePresenter = std::function<int(const TMessageDialogLayout&)>;
// Installs the presenter; returns the one installed before (empty for none).
TMessagePresenter SetMessagePresenter(TMessagePresenter presenter);
