// Compiled by CTest, never linked: with CREW_UPCAST it must compile, with CREW_DOWNCAST it must
// not, since a handle converts only up the class tree (down is the checked RefCast).
#include <string>

#include "engine/base/object.h"

namespace {

struct Base : engine::Object {
    std::string ObjectName() const override { return "Base"; }
};
struct Derived : Base {};

}  // namespace

int main() {
#if defined(CREW_UPCAST)
    engine::Ref<Base> base = engine::Ref<Derived>();
    engine::Ref<Derived> checked = engine::RefCast<Derived>(base);
    return checked ? 1 : 0;
#elif defined(CREW_DOWNCAST)
    engine::Ref<Derived> derived = engine::Ref<Base>();
    return derived ? 1 : 0;
#else
    return 0;
#endif
}
