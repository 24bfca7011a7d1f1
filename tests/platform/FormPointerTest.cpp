// A form pointer makes its form on first use only while making is on, once, and reads as the
// plain pointer did while the form's own constructor runs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/qt/FormPointer.h"

namespace {

struct Probe;
platform::qt::FormPointer<Probe> probe;

struct Probe {
  static inline int made = 0;
  static inline bool fail = false;
  static inline Probe* seenWhileMade = nullptr;
  Probe() {
    if (fail) throw std::runtime_error("cannot make");
    ++made;
    // The form's own pointer, asked for while it is being made, is still empty.
    seenWhileMade = probe;
  }
};

class FormPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::made = 0;
    Probe::fail = false;
    probe = nullptr;
  }
  void TearDown() override {
    platform::qt::FormMaking::Stop();
    delete probe.Made();
    probe = nullptr;
  }
};

}  // namespace

TEST_F(FormPointerTest, MakesOnceOnUseOnlyWhileMakingIsOn) {
  // Off (before start-up, during shutdown): every use reads the empty pointer.
  EXPECT_FALSE(probe);
  EXPECT_TRUE(probe == nullptr);
  Probe outside;  // a stand-in made elsewhere
  Probe::made = 0;

  platform::qt::FormMaking::Start();
  EXPECT_FALSE(probe == &outside);  // comparing with a form only looks
  EXPECT_EQ(probe.Made(), nullptr);
  EXPECT_EQ(Probe::made, 0);

  Probe* first = probe;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Probe::seenWhileMade, nullptr);
  EXPECT_TRUE(probe != nullptr);
  EXPECT_EQ(&*probe, first);
  EXPECT_EQ(probe.operator->(), first);
  EXPECT_EQ(Probe::made, 1);

  // A stand-in set by hand is used as it is.
  probe = &outside;
  EXPECT_EQ(probe.Made(), &outside);
  probe = first;
}

TEST_F(FormPointerTest, AConstructorThatFailsLeavesItUnmadeForTheNextUse) {
  platform::qt::FormMaking::Start();
  Probe::fail = true;
  EXPECT_THROW(probe.Get(), std::runtime_error);
  EXPECT_EQ(probe.Made(), nullptr);
  Probe::fail = false;
  EXPECT_NE(probe.Get(), nullptr);
  EXPECT_EQ(Probe::made, 1);
}
