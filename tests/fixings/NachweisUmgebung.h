#pragma once
// A fixing with one 200 mm beam of a 41 x 41 rail, 1000 mm long, for the
// status texts of the checks: the C locale and a text source that writes
// text n as "T<n>".

#include "tests/fixings/StrukturUmgebung.h"

#include "fixings/UStrukturHtml.h"

#include <QLocale>

inline QString NachweisTestText(int Nr)
{
    return QStringLiteral("T%1").arg(Nr);
}

class NachweisUmgebung : public StrukturTest {
protected:
    TestBefestigung B{Koord(0.0, 50.0)};
    TTraeger* T = nullptr;

    void SetUp() override
    {
        StrukturTest::SetUp();
        QLocale::setDefault(QLocale::c());
        StrukturHtml::SetTextQuelle(&NachweisTestText);
        T = B.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
        T->GetSchieneDaten() = Schiene(41, 41, 1000);
    }
    void TearDown() override
    {
        StrukturHtml::SetTextQuelle(nullptr);
        StrukturTest::TearDown();
    }
};
