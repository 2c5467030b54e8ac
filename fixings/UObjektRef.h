#pragma once
// A guarded reference to a structure object for requests that run later
// (queued to the event loop): it yields the object while it lives and nullptr
// once the object is gone, so a late request is dropped instead of reaching
// freed memory.

#include <memory>

class TLebenszeichen {
public:
    TLebenszeichen() : Token(std::make_shared<char>(0)) {}
    // A copy of an object is a different object with its own life.
    TLebenszeichen(const TLebenszeichen&) : Token(std::make_shared<char>(0)) {}
    TLebenszeichen& operator=(const TLebenszeichen&) { return *this; }

    std::weak_ptr<char> Beobachter() const { return Token; }

private:
    std::shared_ptr<char> Token;
};

template <class T>
class TObjektRef {
public:
    TObjektRef() = default;
    TObjektRef(T* Objekt, const TLebenszeichen& Leben) : Ptr(Objekt), Alive(Leben.Beobachter()) {}

    // The object, or nullptr when it has been freed since.
    T* get() const { return Alive.expired() ? nullptr : Ptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* Ptr = nullptr;
    std::weak_ptr<char> Alive;
};
