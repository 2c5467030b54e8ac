#pragma once
// The information dialog and its two further pages, shown by the main
// program (without the update and further-pages buttons) and by the
// information program (with both).

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TCaptionPanel;

class TFormInfo : public QDialog {
    Q_OBJECT
public:
    // `showExtraButtons`: BitBtnNuvrado and BitBtnInfo are shown.
    explicit TFormInfo(bool showExtraButtons, QWidget* parent = nullptr);

    // What the update button asks before it starts the update program:
    // returns true for Yes. The default asks with TranslatedMessageDlg;
    // the information program and tests replace it.
    using TAskFn = std::function<bool(const QString& question)>;
    void SetAsk(TAskFn ask) { ask_ = std::move(ask); }
    // Starts the update program; the default is StartNuvrado.
    using TStartFn = std::function<void()>;
    void SetStart(TStartFn start) { start_ = std::move(start); }

    QLabel* LabelVersion = nullptr;
    QLabel* LabelHinweis = nullptr;
    QLabel* OS = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* PhysMem = nullptr;
    QLabel* LabelScreen = nullptr;
    QLabel* Label1 = nullptr;
    TCaptionPanel* Panel1 = nullptr;
    QPlainTextEdit* MemoInfo = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCopyInfo = nullptr;
    QPushButton* BitBtnNuvrado = nullptr;
    QPushButton* BitBtnInfo = nullptr;

public slots:
    void BitBtnCopyInfoClick();
    void BitBtnInfoClick();
    void BitBtnNuvradoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Translate();
    TAskFn ask_;
    TStartFn start_;
};

class TFormInfoVessler : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfoVessler(QWidget* parent = nullptr);
    QLabel* LabelVersion = nullptr;
    QLabel* HTMLabelInfo = nullptr;
    TCaptionPanel* Panel1 = nullptr;
    QPushButton* BitBtnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFormInfoHersteller : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfoHersteller(QWidget* parent = nullptr);
    QLabel* HTMLabelInfo = nullptr;
    TCaptionPanel* Panel1 = nullptr;
    QPushButton* BitBtnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
