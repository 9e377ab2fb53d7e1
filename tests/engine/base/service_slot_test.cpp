/*
 * Drives a service slot through a small greeter interface: a fake can be installed, and a local
 * greeter serves whenever none is. The greeting text tells which one answered, and the local one's
 * running number tells whether it is fresh or has been used before. The slot is shared by the
 * whole process, so the fixture restores it around each test.
 */
#include "engine/base/service_slot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/service_slot_local.h"

namespace {

class LocalGreeter;

class Greeter : public engine::ServiceSlot<Greeter, LocalGreeter> {
public:
    virtual ~Greeter() = default;
    virtual std::string Hello() = 0;
};

// Counts its greetings, so a fresh local one is told from a used one.
class LocalGreeter final : public Greeter {
public:
    LocalGreeter() { ++made; }
    std::string Hello() override { return "local " + std::to_string(++greetings); }

    // Counts over the whole process and is not reset between tests, so tests compare it with an
    // earlier reading.
    static inline int made = 0;
    int greetings = 0;
};

class FakeGreeter final : public Greeter {
public:
    explicit FakeGreeter(std::string text) : text(std::move(text)) {}
    std::string Hello() override { return text; }
    std::string text;
};

}  // namespace

// Stands outside the unnamed namespace because an explicit instantiation must be in a namespace
// that encloses the template, and after LocalGreeter so that the type is complete.
template class engine::ServiceSlot<Greeter, LocalGreeter>;

namespace {

class ServiceSlotTest : public ::testing::Test {
protected:
    ServiceSlotTest() { engine::ServiceSlots::RestoreAll(); }
    ~ServiceSlotTest() override { engine::ServiceSlots::RestoreAll(); }
};

TEST_F(ServiceSlotTest, UseInstallsAndReturnsThePreviousOneAndDestroyingTheInstalledOneUninstalls) {
    EXPECT_EQ(Greeter::Current().Hello(), "local 1");
    EXPECT_EQ(Greeter::Installed(), nullptr);
    FakeGreeter first("first");
    EXPECT_EQ(Greeter::Use(&first), nullptr);
    EXPECT_EQ(Greeter::Current().Hello(), "first");
    {
        FakeGreeter second("second");
        // Installing over a fake does not stack them: when second is destroyed the slot falls back
        // to the local greeter, not to first.
        EXPECT_EQ(Greeter::Use(&second), &first);
        EXPECT_EQ(Greeter::Installed(), &second);
    }
    // The destroyed one took itself out; the local one serves again, with its state.
    EXPECT_EQ(Greeter::Installed(), nullptr);
    EXPECT_EQ(Greeter::Current().Hello(), "local 2");
    EXPECT_EQ(Greeter::Use(&first), nullptr);
    { FakeGreeter bystander("bystander"); }
    // The bystander was never installed, so its destructor must leave the slot alone.
    EXPECT_EQ(Greeter::Installed(), &first);
    EXPECT_EQ(Greeter::Use(nullptr), &first);
    EXPECT_EQ(Greeter::Current().Hello(), "local 3");
}

TEST_F(ServiceSlotTest, ScopedUsesNestAndPutBackWhatTheyReplaced) {
    FakeGreeter outer("outer"), inner("inner");
    {
        engine::ScopedUse useOuter{outer};  // deduces the slot's interface from the fake
        EXPECT_EQ(Greeter::Current().Hello(), "outer");
        {
            // Unlike plain Use, the scope remembers what it replaced, so outer answers again once
            // inner's scope ends.
            engine::ScopedUse<Greeter> useInner(inner);
            EXPECT_EQ(Greeter::Current().Hello(), "inner");
        }
        EXPECT_EQ(Greeter::Current().Hello(), "outer");
    }
    EXPECT_EQ(Greeter::Installed(), nullptr);
}

TEST_F(ServiceSlotTest, RestoreAllUninstallsAndMakesAFreshLocalOneOnItsNextUse) {
    Greeter::Current().Hello();
    Greeter::Current().Hello();
    // Held in an optional so the test can end the fake's life after the restore.
    std::optional<FakeGreeter> fake("fake");
    Greeter::Use(&*fake);
    int madeBefore = LocalGreeter::made;

    engine::ServiceSlots::RestoreAll();
    EXPECT_EQ(Greeter::Installed(), nullptr);
    EXPECT_EQ(LocalGreeter::made, madeBefore) << "a local one is made on use, not on restore";
    EXPECT_EQ(Greeter::Current().Hello(), "local 1");
    EXPECT_EQ(LocalGreeter::made, madeBefore + 1);
    fake.reset();  // no longer installed: its end changes nothing
    EXPECT_EQ(Greeter::Current().Hello(), "local 2");
}

}  // namespace
