#pragma once
// The list of optional components offered before the download, and the
// window that shows the update notes.

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFormNuvradoListe : public QDialog {
    Q_OBJECT
public:
    explicit TFormNuvradoListe(QWidget* parent = nullptr);

    // Adds an item ("kkkkpppp" + text); the list shows the text from the
    // ninth character on.
    void AddItem(const QString& item, bool checked);
    int Count() const;
    QString Item(int i) const;
    bool Checked(int i) const;
    void SetChecked(int i, bool checked);

    QListWidget* checklist = nullptr;
    QLabel* LabelOptionalComponents = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

class TFormTextShow : public QDialog {
    Q_OBJECT
public:
    explicit TFormTextShow(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtnClose = nullptr;
};
