#include "MessageVarnik.h"

#include "NuvradoTools.h"

#include <QCoreApplication>
#include <QDebug>

#include <array>

namespace {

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

int IndexOf(const std::vector<TMessageButtonSpec>& buttons, TMsgDlgBtn b)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].button == b)
            return int(i);
    return -1;
}

TMessageDialogSpec BuildSpec(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, bool translated)
{
    TMessageDialogSpec spec;
    spec.message = msg;
    spec.type = dlgType;
    spec.icon = IconOf(dlgType);
    spec.translated = translated;
    if (dlgType == TMsgDlgType::mtCustom)
        spec.caption = ApplicationTitle();
    else if (translated)
        spec.caption = captions[std::size_t(dlgType)];
    else
        spec.caption = QString::fromLatin1(PlatformCaptions[std::size_t(dlgType)]);

    for (int i = 0; i < MsgDlgBtnCount; ++i) {
        const auto b = TMsgDlgBtn(i);
        if (!buttons.Contains(b))
            continue;
        const ButtonInfo& info = Buttons[std::size_t(i)];
        spec.buttons.push_back({b,
                                translated ? buttonCaptions[std::size_t(i)] : QString::fromLatin1(info.platformCaption),
                                QString::fromLatin1(info.name), info.modalResult});
    }

    // Default: OK, else Yes, else Retry. Cancel: Cancel, else No, else OK.
    for (TMsgDlgBtn b : {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes, TMsgDlgBtn::mbRetry})
        if (spec.defaultIndex < 0)
            spec.defaultIndex = IndexOf(spec.buttons, b);
    for (TMsgDlgBtn b : {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK})
        if (spec.cancelIndex < 0)
            spec.cancelIndex = IndexOf(spec.buttons, b);
    return spec;
}

}  // namespace

void LoadMessageDialogTexts()
{
    for (std::size_t k = 0; k < CaptionTextNr.size(); ++k)
        captions[k] = TranslatedText(CaptionTextNr[k]);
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

TMessageDialogSpec CreateTranslatedMessageDialog(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons)
{
    return BuildSpec(msg, dlgType, buttons, true);
}

TMessageDialogSpec CreatePlatformMessageDialog(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons)
{
    return BuildSpec(msg, dlgType, buttons, false);
}

int TranslatedMessageDlg(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx)
{
    TMessageDialogSpec spec;
    if (MessageDialogTextsLoaded()) {
        spec = CreateTranslatedMessageDialog(msg, dlgType, buttons);
        spec.helpContext = helpCtx;
    } else {
        spec = CreatePlatformMessageDialog(msg, dlgType, buttons);
        spec.helpContext = 0;
    }
    if (Presenter())
        return Presenter()(spec);
    qWarning().noquote() << "Message without a window:" << spec.caption << "-" << msg;
    return spec.cancelIndex >= 0 ? spec.buttons[std::size_t(spec.cancelIndex)].modalResult : mrCancel;
}

TMessagePresenter SetMessagePresenter(TMessagePresenter presenter)
{
    TMessagePresenter old = std::move(Presenter());
    Presenter() = std::move(presenter);
    return old;
}
