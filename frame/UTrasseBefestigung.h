#pragma once
// The fixing family behind the route's seams: the adapter that gives a root
// fixing (TBasicBefestigung) to the route, and the factory that creates and
// reads the root class of each mounting type.

#include "frame/UTrasseObj.h"

#include <memory>

class TBasicBefestigung;

class TBefestigungsAdapter : public ITrasseBefestigung {
public:
    explicit TBefestigungsAdapter(std::unique_ptr<TBasicBefestigung> Root);
    ~TBefestigungsAdapter() override;

    TZeichnungsobjekt& Objekt() override;
    void SetTrasse(TTrasse* Trasse) override;
    void Invalidate() override;
    void Absolute_Masse_Berechnen() override;
    void Neuzeichnen(int Flags) override;
    std::vector<TZeichnungsobjekt*> ZeichnungsObjekte() override;
    bool IstEinzelbefestigung() const override;

    TBasicBefestigung& Wurzel() { return *root_; }

private:
    std::unique_ptr<TBasicBefestigung> root_;
};

// The factory of the fixing family; the route uses it unless a test installs
// another one in TrasseDienste().Fabrik.
IBefestigungsFabrik& StrukturFabrik();

// The check of a creation routine: raises "Die erzeugte Befestigung
// unterstützt das falsche Interface" when Ok is false.
void PruefeInterface(bool Ok);
