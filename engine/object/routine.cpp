/*
 * Ends the life of a coroutine frame that a Routine still owns, and turns an exception escaping a
 * body into a log entry that names the owner.
 */
#include "engine/object/routine.h"

#include <exception>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/component.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    std::string who = owner ? owner->ObjectName() : std::string("?");
    try {
        // Throws the exception now being handled once more, so that the handlers below can sort it
        // by type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in a routine of {}: {}", who, e.what()), owner);
    } catch (...) {
        Log::Error(fmt::format("Unknown exception in a routine of {}", who), owner);
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far would leak if its handle were merely overwritten.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
