#pragma once
// The texts of Qt's own dialogs (file dialog, input dialog, printer set-up,
// standard buttons) in the program's language: Qt asks this translator, which
// answers from the program's texts ("Translate.ini", TranslatedText), so a
// German dialog never shows English buttons.

#include <QTranslator>

#include <functional>

class TKvQtTexts : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

// The program's texts for its own windows in common/ui: the main program
// installs its language table (GetText); without it the texts come from
// "Translate.ini" (TranslatedText). A missing text gives an empty string.
void SetKvTextSource(std::function<QString(int Nr)> Source);
QString KvText(int Nr);

// The text number that stands for a Qt text, 0 when there is none.
int KvQtTextNumber(const char* context, const char* sourceText);

// Installs the translator once for the application.
void InstallKvQtTexts();
