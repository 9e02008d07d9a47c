/*
 * Gives every object a numbered slot that weak handles check. The constructor writes a new id into
 * a slot; Expire zeroes the slot and puts it up for reuse. A handle that kept the old id then no
 * longer matches, even when another object has taken the slot.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace rf {
namespace {

struct SlotTable {
    // A deque, because handles keep raw pointers to slots and emplace_back on a deque leaves
    // existing elements where they are.
    std::deque<uint64_t> slots;
    std::vector<uint64_t*> free;
    uint64_t lastId = 0;
};

/// Never destroyed: handles in other statics may be read until the process ends.
SlotTable& Table() {
    static auto* const table = new SlotTable;
    return *table;
}

}  // namespace

Object::Object() {
    SlotTable& table = Table();
    if (table.free.empty()) table.free.push_back(&table.slots.emplace_back());
    _slot = table.free.back();
    table.free.pop_back();
    *_slot = _id = ++table.lastId;
}

Object::~Object() {
    Expire();
}

void Object::Expire() {
    // The destructor calls this again after an earlier Expire. By then the slot may hold another
    // object's id, and freeing it twice would give two objects the same slot.
    if (!IsAlive()) return;
    *_slot = 0;
    Table().free.push_back(_slot);
}

void ThrowNullReference(const char* function) {
    std::string_view type = function;
    // Cuts the type out of the function's signature: "[with T = rf::Camera]" gives "rf::Camera".
    if (const size_t start = type.find("T = "); start != std::string_view::npos) {
        type = type.substr(start + 4, type.find_first_of(";]", start) - start - 4);
    }
    throw NullReferenceError("Used a missing or destroyed " + std::string(type));
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = readable ? readable.get() : type.name();
    // Searches backwards from the first '<', so namespaces inside template arguments don't count:
    // "rf::Ref<rf::Object>" gives "Ref<rf::Object>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace rf
