#pragma once
// The interfaces through which the structure of a route (fixing, beams, pipe
// clamps and the connections between them) is navigated, and the small data
// classes for the end connections of a beam and the intermediate supports of a
// frame.
//
// An interface is an abstract class; an object implements it by inheriting
// from it. A caller asks whether an object supports an interface with
// Supports<I>(object), which answers the interface or nullptr. Interfaces own
// nothing: there is no reference counting, an interface pointer never keeps
// its object alive and can never delete it (the destructors are protected);
// the owner frees the object and no interface pointer may be used after that.

#include "common/TypeDefXH.h"
#include "catalogue/UKatalogDaten.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class TBefestigungAnschluss;
class TBasicZwischenauflager;

// The basic interface every interface extends.
class IInterface {
public:
    // Identifier of the interface, as the structure's files and tools know it.
    static constexpr std::string_view IID = "{00000000-0000-0000-C000-000000000046}";

protected:
    IInterface() = default;
    IInterface(const IInterface&) = default;
    IInterface& operator=(const IInterface&) = default;
    virtual ~IInterface() = default;
};

constexpr std::int32_t S_OK = 0;
constexpr std::int32_t E_NOINTERFACE = std::int32_t(0x80004002u);

// Base of every object that implements interfaces. Its owner frees it.
class TNonRefcountInterfacedObject {
public:
    TNonRefcountInterfacedObject() = default;
    TNonRefcountInterfacedObject(const TNonRefcountInterfacedObject&) = delete;
    TNonRefcountInterfacedObject& operator=(const TNonRefcountInterfacedObject&) = delete;
    virtual ~TNonRefcountInterfacedObject() = default;

    // Looks an interface up by its identifier: S_OK with the interface in
    // *obj, or E_NOINTERFACE with *obj null.
    std::int32_t QueryInterface(std::string_view iid, IInterface** obj);
    // Reference counting is switched off: both answer -1 and change nothing.
    std::int32_t _AddRef() { return -1; }
    std::int32_t _Release() { return -1; }

    // Copies Source into this object through Source's AssignTo.
    void Assign(const TNonRefcountInterfacedObject* Source);
    // Copies this object into Dest; a class that can be copied overrides it.
    // The base raises "Cannot assign a <class> to a <class>".
    virtual void AssignTo(TNonRefcountInterfacedObject* Dest) const;
};

// The interface I of an object, or nullptr when it does not support it. Works
// from an object or from another of its interfaces.
template <class I, class T>
I* Supports(T* object)
{
    return object ? dynamic_cast<I*>(object) : nullptr;
}

// --- Interfaces of the structure ----------------------------------------------------

// The rail of a fixing or beam.
class IBefSchiene : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{95FEABBF-4A10-43A1-B3D8-4B6C30AA2B93}";
    // The object's own record; callers read and overwrite it in place.
    virtual TSchieneDaten& GetSchieneDaten() = 0;
};

// The angle of an end connection.
class IBefWinkel : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{46E22F45-7708-4F5C-9DEE-8D906AC8E8DC}";
    virtual TWinkelDaten& GetWinkelDaten() = 0;
};

// The claw or screw of an end connection.
class IBefKlaue : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{D631A7B3-F0E5-4EFB-AE96-E8F77BEA14D8}";
    virtual TSchraubeDaten& GetSchraubeDaten() = 0;
};

// The threaded rod of a frame or an intermediate support.
class IBefGewindestab : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{508C3F29-1195-4A52-9FFE-253E97BFF189}";
    virtual TGewindestabDaten& GetGewindestabDaten() = 0;
};

// The anchor nut of a threaded-rod connection.
class IBefAnkermutter : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{03E7D730-223D-4B9D-97D4-40EDD12074EC}";
    // The anchor nut's article number, or nullptr when there is none.
    virtual TString10* GetAnkermutterArtNr() = 0;
};

// Marks a connection anchored directly to the building.
class IBefAnker : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{A95BFC58-3BBC-4F58-A719-DC187E1F2528}";
};

// The first end connection of a beam, or the post connection of a fixing.
class IBefestigung1 : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{163DDA9C-F080-45B1-9095-14A9565D42CB}";
    virtual TBefestigungAnschluss* GetBefestigung1() = 0;
};

// The second end connection of a beam; nullptr for a cantilever.
class IBefestigung2 : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{7333504A-A322-46F1-BE05-8C042B0782BE}";
    virtual TBefestigungAnschluss* GetBefestigung2() = 0;
};

// What a route's root fixing must support.
class IBefestigungselement : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{162969F0-FAE1-4AD6-8E75-0087A2F4C0E4}";
    virtual void SetBefestigungsPosition(double Value) = 0;
    virtual double GetBefestigungsPosition() = 0;
};

// A two-post frame.
// The values an edited length or distance can take, in millimetres. An
// object that limits a value says so: the input then refuses a value outside
// with this range instead of the object moving it to its limit unseen.
struct TMassBereich {
    double Minimum = 0.0;
    double Maximum = 0.0;
};
// The range of std::min(std::max(v, Min), Max): Max alone when Min > Max.
inline TMassBereich LaengenBereich(int Min, int Max)
{
    return {double(Min < Max ? Min : Max), double(Max)};
}

class IRahmen : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{E57230D8-DB00-4517-A1CA-245DA369675C}";
    virtual std::int32_t GetStielIndex1() = 0;
    virtual void SetStielIndex1(std::int32_t Value) = 0;
    virtual std::int32_t GetStielIndex2() = 0;
    virtual void SetStielIndex2(std::int32_t Value) = 0;
    virtual double GetAbstandRahmen() = 0;
    virtual void SetAbstandRahmen(double Value) = 0;
    // The distances SetAbstandRahmen takes without moving them.
    virtual std::optional<TMassBereich> AbstandRahmenBereich() { return std::nullopt; }
};

// Editing the length of posts and beams.
class EditLaenge : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{EC7EB8F0-52A8-4A02-8E97-16E86CF39405}";
    virtual void SetLaenge(std::int32_t Value) = 0;
    virtual std::int32_t GetLaenge() = 0;
    // The lengths SetLaenge takes without moving them; none: any length.
    virtual std::optional<TMassBereich> LaengeBereich() { return std::nullopt; }
    // Opens the number input itself.
    virtual void LaengeBearbeiten() = 0;
};

// Opens the edit dialog of a structure object (through the drawing window).
class IBearbeiten : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{B8FE8FB5-2ECA-48EB-B62E-3314A1F79928}";
    virtual void Bearbeiten() = 0;
};

// Applies a mouse drag to a marked fixing.
class IZiehen : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{E0D469DA-E4A3-490C-8376-D7743DFDF20C}";
    virtual void Ziehen() = 0;
};

// Draws the dimension lines of a structure object.
class IBemassung : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{88133E8A-32F0-4D00-AE4B-21DB6C9D1E1A}";
    virtual void PaintBemassung() = 0;
};

// The intermediate supports of a fixing.
class IZwischenauflager : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{2A736B33-87CE-4288-BF87-AA3E743C8DC5}";
    virtual bool HatZwischenauflager() = 0;
    virtual TBasicZwischenauflager* GetZwischenauflager() = 0;
};

// Adds a copy of the object.
class IDuplikat : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{9951E2B7-B843-4968-9235-04DFF1F9325D}";
    virtual void Duplizieren() = 0;
};

// Positioning of pipe clamps and beams.
class IPositionierung : public virtual IInterface {
public:
    static constexpr std::string_view IID = "{FBF64E74-A8EF-4F38-8DA5-E58BEE55752B}";
    virtual void PositionKorrigieren() = 0;
    virtual bool AbstandAbsEditierbar() = 0;
    virtual double GetAbstandAbs() = 0;
    virtual void SetAbstandAbs(double Value) = 0;
    virtual bool AbstandIncEditierbar() = 0;
    virtual double GetAbstandInc() = 0;
    virtual void SetAbstandInc(double Value) = 0;
    // The distances the setters take without moving them; none: any.
    virtual std::optional<TMassBereich> AbstandAbsBereich() { return std::nullopt; }
    virtual std::optional<TMassBereich> AbstandIncBereich() { return std::nullopt; }
};

// --- End connections ----------------------------------------------------------------

// Base of the end connections of a beam and of the post connections.
class TBefestigungAnschluss : public TNonRefcountInterfacedObject {};

// The angle that joins a rail to the next member.
class TSchieneWinkelBef : public TBefestigungAnschluss, public IBefWinkel {
public:
    explicit TSchieneWinkelBef(const TWinkelDaten& Daten) : FDaten(Daten) {}
    TWinkelDaten& GetWinkelDaten() override { return FDaten; }

private:
    TWinkelDaten FDaten;
};

// The claw or screw that joins a rail.
class TSchieneGewindeBef : public TBefestigungAnschluss, public IBefKlaue {
public:
    explicit TSchieneGewindeBef(const TSchraubeDaten& Daten) : FDaten(Daten) {}
    TSchraubeDaten& GetSchraubeDaten() override { return FDaten; }

private:
    TSchraubeDaten FDaten;
};

// The anchor nut of a threaded rod fixed to the building.
class TGewindeAnkerBef : public TBefestigungAnschluss, public IBefAnkermutter {
public:
    explicit TGewindeAnkerBef(const TString10& ArtNr) : FArtNr(ArtNr) {}
    TString10* GetAnkermutterArtNr() override { return &FArtNr; }

private:
    TString10 FArtNr;
};

// A rail anchored directly to the building.
class TSchieneAnkerBef : public TBefestigungAnschluss, public IBefAnker {};

// --- Intermediate supports ------------------------------------------------------------

// Base of the intermediate supports of a frame: up to two positions along the
// beam, mm from its left edge, 0 = not set.
class TBasicZwischenauflager : public TNonRefcountInterfacedObject {
public:
    explicit TBasicZwischenauflager(TNonRefcountInterfacedObject* Owner) : FOwner(Owner) {}

    // The two positions; callers overwrite them in place.
    std::array<std::int32_t, 2>& GetPositionen() { return FPositionen; }
    // The fixing that holds the supports (not owned).
    TNonRefcountInterfacedObject* Owner() const { return FOwner; }

private:
    std::array<std::int32_t, 2> FPositionen = {0, 0};
    TNonRefcountInterfacedObject* FOwner;
};

// Intermediate supports hung on a threaded rod; no anchor nut of their own.
// The rods hang from the building as far down as the posts of their fixing
// (the owner's length, EditLaenge): the record's length is always that one,
// so the rod that is drawn is the one listed, printed and checked.
class TZwischenauflGewinde : public TBasicZwischenauflager, public IBefGewindestab, public IBefAnkermutter {
public:
    explicit TZwischenauflGewinde(TNonRefcountInterfacedObject* Owner);
    TGewindestabDaten& GetGewindestabDaten() override;
    TString10* GetAnkermutterArtNr() override { return nullptr; }

    // The results of the supports' rod, empty until the result pages build
    // them.
    t_Ergebnis Ergebnis;

private:
    TGewindestabDaten FGewindestab;
};

// Intermediate supports anchored directly.
class TZwischenauflAnker : public TBasicZwischenauflager, public IBefAnker {
public:
    using TBasicZwischenauflager::TBasicZwischenauflager;
};
