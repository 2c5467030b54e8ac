#pragma once
// TFormEinstellungen: the options dialog (temp folder, drawing colours and a
// parameter line for the command-line switches). The options command calls
// Fill before showing it and Apply on OK.

#include "common/TYPEDEFQV.h"

#include <QDialog>
#include <QToolButton>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// A colour button with a drop-down of a default choice and a custom colour.
class TColorPickerButton : public QToolButton {
    Q_OBJECT
public:
    TColorPickerButton(int tag, QWidget* parent);

    int Tag() const { return m_tag; }
    TColor SelectedColor() const { return m_color; }
    void SetSelectedColor(TColor color);
    // Texts of the two choices.
    void SetChoiceTexts(const QString& custom, const QString& fallback);
    void SetCaption(const QString& caption);

    QAction* DefaultChoice = nullptr;
    QAction* CustomChoice = nullptr;

signals:
    void defaultSelected(int tag);

private:
    void UpdateSwatch();
    int m_tag;
    TColor m_color = 0;
    QString m_caption;
};

class TFormEinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit TFormEinstellungen(QWidget* parent = nullptr);
    ~TFormEinstellungen() override;

    // Globals into the controls.
    void Fill();
    // Controls into the globals.
    void Apply();
    void Translate();
    void ButtonOKClick();
    void ColorPickerButtonDefaultSelect(int tag);
    void BitBtnHelpClick();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetAllgemein = nullptr;
    QWidget* TabSheetColor = nullptr;
    QWidget* TabSheetDebug = nullptr;
    QLabel* LabelDirectory = nullptr;
    QLineEdit* DirectoryEdit = nullptr;
    QToolButton* DirectoryButton = nullptr;
    TColorPickerButton* ColorPickerButtonZeichnung = nullptr;
    TColorPickerButton* ColorPickerButtonBemassung = nullptr;
    TColorPickerButton* ColorPickerButtonSelektion = nullptr;
    TColorPickerButton* ColorPickerButtonBackground = nullptr;
    TColorPickerButton* ColorPickerButtonFehler = nullptr;
    QLabel* LabelDebugParameter = nullptr;
    QLabel* LabelDebugCaption = nullptr;
    QLineEdit* EditParameter = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QPushButton* BitBtnHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TColorPickerButton* Picker(int tag) const;
    QString m_folderDialogTitle;
};
