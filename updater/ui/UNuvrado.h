#pragma once
// The update wizard: introduction, information and progress page. The start
// button sends the system data (after the user confirmed them), closes the
// running main programs, downloads through the update engine, installs the
// download and offers to start the main program again.

#include "common/ui/KvCloseRequest.h"
#include "updater/NuvradoEngine.h"
#include "updater/NuvradoLock.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TCaptionPanel;
class TFormNuvradoListe;
class TFormSendUserData;
class TFormTextShow;

class TFormNuvrado : public QDialog {
    Q_OBJECT
public:
    // `params`: the command-line parameters without the program itself.
    explicit TFormNuvrado(const QStringList& params, QWidget* parent = nullptr);
    ~TFormNuvrado() override;

    // --- Controls
    TCaptionPanel* PanelCaption = nullptr;
    QStackedWidget* PageControl = nullptr;
    QPlainTextEdit* MemoIntro = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* LabelHinweis = nullptr;
    QPushButton* BitBtnWeiter_zu_SysInfo = nullptr;
    QPushButton* ButtonConfigProxy = nullptr;
    QPlainTextEdit* MemoInformation = nullptr;
    QCheckBox* CheckBoxNuvradoImmer = nullptr;
    QPushButton* BitBtnZurueck_zu_Intro = nullptr;
    QPushButton* BitBtnstartNuvrado = nullptr;
    QLabel* LabelUpdatefiles = nullptr;
    QListWidget* ListBoxLog = nullptr;
    QProgressBar* ProgressBarSingle = nullptr;
    QProgressBar* ProgressBarAll = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QPushButton* BitBtnHelp = nullptr;

    // --- State
    QString ProgramFolder;  // with trailing "/"
    TWebUpdateEngine Engine;
    QStringList Params;
    bool TranslateMaster = false;
    int CloseCount = 0;           // close requests answered
    QStringList UnwantedFiles;    // component files to delete

    // --- Seams (the defaults show the dialogs modally / use the system)
    std::function<int(TFormSendUserData&)> ExecSendUserData;
    std::function<int(TFormNuvradoListe&)> ExecComponentList;
    std::function<void(TFormTextShow&)> ExecTextShow;
    // Asks the running main programs to close; returns how many closed and
    // how many stayed open.
    std::function<TCloseRequestResult(const std::function<QStringList()>& captions)> SendClose;
    // Starts a program detached in the program folder.
    std::function<void(const QString& program, const QStringList& args)> StartProgram;

    // The captions searched for: the main caption, it + " Translate", and
    // setting "AppCaption" of "Allgemein" when set.
    QStringList MainProgramCaptions() const;

    // Adds one to CloseCount.
    void Fenster_geschlossen();
    // Asks the main programs to close. False when one of them stayed open
    // (its user cancelled the save question): the update must not install
    // under a running program; the message says so.
    bool CloseMainProgram();

    // Engine events
    void WebUpdateStatus(const QString& text, int errorCode, int status);
    void WebUpdateFileList(QStringList& descrs);
    void WebUpdateFileProgress(const QString& fileName, qint64 size, qint64 pos);
    void WebUpdateFileDownloaded(const QString& fileName);

public slots:
    void BitBtnstartNuvradoClick();
    void ButtonConfigProxyClick();

    // Whether Cancel was pressed while the update ran.
    bool CancelRequested() const { return cancelRequested_; }

    // Closing the window (its close button, Escape) while the update runs
    // is Cancel: the wizard stays until the run has stopped and said so.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;


private:
    // The update proper, once the start button's checks have passed.
    void RunUpdate();
    // The message of a failure: its cause, the detail when there is one,
    // and that nothing was installed.
    static QString FailureMessage(int cause, const QString& detail);
    // After an update that ended without installing: when the main program
    // was closed for it, says so and offers to start it again.
    void OfferRestart();
    void StartMainProgram();
    bool running_ = false;
    bool busy_ = false;       // the start button's work runs
    TUpdateLock lock_;
    bool cancelRequested_ = false;
    bool statusReported_ = false; // a failure or "nothing newer" was reported
    qint64 doneBefore_ = 0;  // bytes of the files before the current one
    bool failureShown_ = false; // the engine reported a failure (status 2)
    QString currentFile_;
    qint64 currentSize_ = 0;
};
