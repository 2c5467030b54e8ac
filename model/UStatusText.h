#pragma once
// Caption/value pairs that a structure object or a route returns for the
// drawing window's status bar. Captions may carry the status bar's HTML markup;
// a value is shown as the hint of its panel. The object that returns a
// TStatusText creates it and the receiver owns it.

#include <QString>
#include <QStringList>

class TStatusText {
public:
    QStringList Captions;
    QStringList Values;

    void Add(const QString& Caption, const QString& Value)
    {
        Captions.append(Caption);
        Values.append(Value);
    }
    void Clear()
    {
        Captions.clear();
        Values.clear();
    }
    int Count() const { return static_cast<int>(Captions.size()); }
};
