#pragma once
// TGanzzahlFeld: a spin box for one whole number whose typed text is kept as
// typed. A plain spin box drops a keystroke that takes the number out of its
// range ("-20" where -12 is the least becomes "-2") and puts its last value
// back when it is left, so a wrong number would be taken without a word. This
// one accepts every whole number while it is typed and tells what was typed,
// so that the dialog can refuse a number out of range with a message.

#include <QSpinBox>

#include <optional>

class TGanzzahlFeld : public QSpinBox {
public:
    explicit TGanzzahlFeld(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;

    // The number as the user typed it last (the shown text when nothing was
    // typed since the value was set), trimmed.
    QString Getippt() const;
    // The typed number when it is a whole number within the range.
    std::optional<int> GetippterWert() const;
    // Sets the value from the program; what was typed before is forgotten.
    void SetWert(int value);
    // Shows the typed text again and selects it (after a refusal).
    void GetipptZeigen();

private:
    QString m_getippt;
    bool m_bearbeitet = false;
};
