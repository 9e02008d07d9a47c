#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace rf {

/// The base of everything that a Ref can point at. Made and destroyed on the main thread.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Never reused, never 0, and rising in order of creation.
    uint64_t Id() const { return _id; }

    /// False from the moment that handles read as null, which can be before the memory is freed.
    bool IsAlive() const { return *_slot == _id; }

protected:
    /// Makes every handle to this object read as null.
    void Expire();

private:
    template <class>
    friend class Ref;

    uint64_t _id;
    uint64_t* _slot;  ///< Holds _id while the object lives. Slots are recycled, never freed.
};

/// Thrown when a null Ref is followed. The frame loop logs it and goes on with the next component.
struct NullReferenceError : std::logic_error {
    using std::logic_error::logic_error;
};
[[noreturn]] void ThrowNullReference(const char* function);

/// A class's name as written in the source, without the namespace.
std::string TypeName(const std::type_info& type);

}  // namespace rf
