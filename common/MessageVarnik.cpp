/*
 * Turns a message, a kind and a set of buttons into a finished dialog layout, hands it to the
 * installed presenter and returns that presenter's answer. The plain message functions go through
 * TranslatedMessageDlg, which picks translated or platform texts by whether the OK caption is
 * loaded; both ways meet in BuildLayout. The loaded texts and the presenter are shared by the
 * whole process and held without a lock. LoadMessageDialogTexts has to run again after a language
 * change, because layouts copy the texts stored at its last run.
 */
#include "common/MessageVarnik.h"

#include "common/NuvradoTools.h"

#include <QCoreApplication>
#include <QDebug>

#include <array>

namespace {

// A row does not name its button by enum value: BuildLayout takes the TMsgDlgBtn value as the row
// index, so the rows must stay in the order of that enum. Moving mbRetry there without its row
// would give the button another caption and modal result.
struct ButtonInfo {
    const char* name;
    int modalResult;
    const char* platformCaption;
    int textNr;  // 0: fixed caption "OK"
};

// Table order is display order.
constexpr std::array<ButtonInfo, MsgDlgBtnCount> Buttons = {{
    {"Yes", mrYes, "&Yes", 479},
    {"No", mrNo, "&No", 480},
    {"OK", mrOk, "OK", 0},
    {"Cancel", mrCancel, "Cancel", 23},
    {"Abort", mrAbort, "&Abort", 482},
    {"Retry", mrRetry, "&Retry", 483},
    {"Ignore", mrIgnore, "&Ignore", 484},
    {"All", mrAll, "&All", 485},
    {"NoToAll", mrNoToAll, "N&o to All", 486},
    {"YesToAll", mrYesToAll, "Yes to &All", 487},
    {"Help", mrNone, "&Help", 20},
}};

// Caption text numbers by kind (warning, error, information, confirmation).
constexpr std::array<int, 4> CaptionTextNr = {476, 360, 477, 478};
// Indexed by the TMsgDlgType value, 0 to 3. mtCustom is 4 and has no entry, so BuildLayout must
// deal with it before it reads this table or captions.
constexpr std::array<const char*, 4> PlatformCaptions = {"Warning", "Error", "Information", "Confirm"};

std::array<QString, 4> captions;
std::array<QString, MsgDlgBtnCount> buttonCaptions;  // empty OK caption: not loaded

TMessagePresenter& Presenter()
{
    static TMessagePresenter presenter;
    return presenter;
}

QString ApplicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Kolvanti") : name;
}

TMsgDlgIcon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return TMsgDlgIcon::Exclamation;
    case TMsgDlgType::mtError: return TMsgDlgIcon::Hand;
    case TMsgDlgType::mtInformation: return TMsgDlgIcon::Asterisk;
    case TMsgDlgType::mtConfirmation: return TMsgDlgIcon::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return TMsgDlgIcon::None;
}

int IndexOf(const std::vector<TMessageButton>& buttons, TMsgDlgBtn b)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].button == b)
            return int(i);
    return -1;
}

TMessageDialogLayout BuildLayout(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, bool translated)
{
    TMessageDialogLayout dlg;
    dlg.message = msg;
    dlg.type = dlgType;
    dlg.icon = IconOf(dlgType);
    dlg.translated = translated;
    if (dlgType == TMsgDlgType::mtCustom)
        dlg.caption = ApplicationTitle();
    else if (translated)
        dlg.caption = captions[std::size_t(dlgType)];
    else
        dlg.caption = QString::fromLatin1(PlatformCaptions[std::size_t(dlgType)]);

    // Walking the enum instead of the caller's list fixes the order: {mbNo, mbYes} still gives Yes
    // at index 0 and No at 1.
    for (int i = 0; i < MsgDlgBtnCount; ++i) {
        const auto b = TMsgDlgBtn(i);
        if (!buttons.Contains(b))
            continue;
        const ButtonInfo& info = Buttons[std::size_t(i)];
        dlg.buttons.push_back({b,
                                translated ? buttonCaptions[std::size_t(i)] : QString::fromLatin1(info.platformCaption),
                                QString::fromLatin1(info.name), info.modalResult});
    }

    // Default: OK, else Yes, else Retry. Cancel: Cancel, else No, else OK.
    for (TMsgDlgBtn b : {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes, TMsgDlgBtn::mbRetry})
        if (dlg.defaultIndex < 0)
            dlg.defaultIndex = IndexOf(dlg.buttons, b);
    // Both indexes point into the finished button list. Yes, No and Help give default 0 and cancel
    // 1; a lone OK serves as both with 0; a lone Help leaves both at -1.
    for (TMsgDlgBtn b : {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK})
        if (dlg.cancelIndex < 0)
            dlg.cancelIndex = IndexOf(dlg.buttons, b);
    return dlg;
}

}  // namespace

void LoadMessageDialogTexts()
{
    for (std::size_t k = 0; k < CaptionTextNr.size(); ++k)
        captions[k] = TranslatedText(CaptionTextNr[k]);
    // The fixed "OK" is not empty, so MessageDialogTextsLoaded is true after this loop even when
    // the lookups gave only "?i" texts.
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        buttonCaptions[i] = Buttons[i].textNr ? TranslatedText(Buttons[i].textNr) : QStringLiteral("OK");
}

bool MessageDialogTextsLoaded()
{
    return !buttonCaptions[std::size_t(TMsgDlgBtn::mbOK)].isEmpty();
}

void ResetMessageDialogTexts()
{
    captions = {};
    buttonCaptions = {};
}

TMessageDialogLayout CreateTranslatedMessageDialog(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons)
{
    return BuildLayout(msg, dlgType, buttons, true);
}

TMessageDialogLayout CreatePlatformMessageDialog(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons)
{
    return BuildLayout(msg, dlgType, buttons, false);
}

int TranslatedMessageDlg(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx)
{
    TMessageDialogLayout dlg;
    if (MessageDialogTextsLoaded()) {
        dlg = CreateTranslatedMessageDialog(msg, dlgType, buttons);
        dlg.helpContext = helpCtx;
    } else {
        dlg = CreatePlatformMessageDialog(msg, dlgType, buttons);
        dlg.helpContext = 0;
    }
    if (Presenter())
        return Presenter()(dlg);
    qWarning().noquote() << "Message without a window:" << dlg.caption << "-" << msg;
    // Yes and No give mrNo (7), OK alone gives mrOk (1), and a set without Cancel, No or OK gives
    // mrCancel (2).
    return dlg.cancelIndex >= 0 ? dlg.buttons[std::size_t(dlg.cancelIndex)].modalResult : mrCancel;
}

void ShowInformationMessage(const QString& msg)
{
    TranslatedMessageDlg(msg, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}

void ShowErrorMessage(const QString& msg)
{
    TranslatedMessageDlg(msg, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
}

// The caller can keep the returned presenter and install it again later. Passing an empty function
// sends messages to the log.
TMessagePresenter SetMessagePresenter(TMessagePresenter presenter)
{
    TMessagePresenter old = std::move(Presenter());
    Presenter() = std::move(presenter);
    return old;
}
