/*
 * Keeps the typed text beside the spin box's own value. m_bearbeitet decides which of the two
 * Getippt returns: typing sets it, SetWert clears it.
 */
#include "platform/ui/GanzzahlFeld.h"

#include <QLineEdit>
#include <QRegularExpression>

TGanzzahlFeld::TGanzzahlFeld(QWidget* parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        m_getippt = t;
        m_bearbeitet = true;
    });
}

QValidator::State TGanzzahlFeld::validate(QString& input, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // a whole number out of range stays in the field until OK refuses it
    static const QRegularExpression ganz(QStringLiteral("^\\s*[+-]?[0-9]{1,10}\\s*$"));
    // Intermediate keeps the keystroke: with a minimum of -12, "-20" stays in the field.
    return ganz.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

QString TGanzzahlFeld::Getippt() const
{
    return (m_bearbeitet ? m_getippt : text()).trimmed();
}

std::optional<int> TGanzzahlFeld::GetippterWert() const
{
    bool ok = false;
    // Parsed in 64 bits, since ten digits such as 9999999999 overflow int; narrowed only after the
    // range check.
    const qlonglong v = Getippt().toLongLong(&ok);
    if (!ok || v < minimum() || v > maximum())
        return std::nullopt;
    return int(v);
}

void TGanzzahlFeld::SetWert(int value)
{
    m_bearbeitet = false;
    setValue(value);
}

void TGanzzahlFeld::GetipptZeigen()
{
    const QString t = Getippt();
    lineEdit()->setText(t);
    // setText does not emit textEdited, so the typed state is recorded by hand.
    m_getippt = t;
    m_bearbeitet = true;
    setFocus();
    selectAll();
}
