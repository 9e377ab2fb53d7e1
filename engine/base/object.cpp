#include "engine/base/object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/type_name.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextId++) {}

Object::~Object() {
    life_->alive = false;
}

namespace detail {
void EmptyRefAccess(const std::type_info& type) {
    const std::string message =
        fmt::format("An empty Ref<{}> was dereferenced (its target was destroyed or never set)",
                    SimpleTypeName(type));
    Log::Error(message);
    // The log may print nowhere; the reason of the abort must reach the console.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}
}  // namespace detail

}  // namespace engine
