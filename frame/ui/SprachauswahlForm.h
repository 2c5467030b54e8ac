#pragma once
// The window of the language form: ten language buttons with their flags,
// the two translation-master check boxes, OK, Cancel and Help. It shows the
// state of a TFormLG and forwards every click to it.

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormLG;

class TFormLGWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 137;

    // `form` is the language form's logic; it must outlive the window.
    explicit TFormLGWindow(TFormLG* form, QWidget* parent = nullptr);

    QRadioButton* LanguageButton(int index) const { return radio_[std::size_t(index)]; }
    QCheckBox* CheckBoxTxtNr() const { return checkTxtNr_; }
    QCheckBox* CheckBoxDBIdent() const { return checkDBIdent_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SyncState();
    void ApplyTexts();

    TFormLG* form_;
    QGroupBox* group_;
    std::array<QRadioButton*, 10> radio_{};
    std::array<QLabel*, 10> flag_{};
    QCheckBox* checkTxtNr_;
    QCheckBox* checkDBIdent_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    bool finishing_ = false;
};
