// Button ids kept by name: a name added after the first look is found, each Input has its own ids.
#include <gtest/gtest.h>

#include "platform/input/ButtonIds.h"
#include "platform/input/Input.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

TEST(ButtonIds, FollowButtonsAddedLaterAndAnotherInput) {
    TestScene first;
    Input& input = first.engine().Service<Input>();
    input.AddButton("ZzFirst");
    ButtonIds<2> ids{{"ZzFirst", "ZzLater"}};
    EXPECT_EQ(ids.In(input)[0], input.FindButton("ZzFirst"));
    EXPECT_EQ(ids.In(input)[1], -1);

    const Input::ButtonId later = input.AddButton("ZzLater");
    ASSERT_GE(later, 0);
    EXPECT_EQ(ids.In(input)[1], later);
    EXPECT_EQ(ids.In(input)[0], input.FindButton("ZzFirst"));

    // Another input that has them in another order.
    TestScene second;
    Input& other = second.engine().Service<Input>();
    other.AddButton("ZzLater");
    other.AddButton("ZzFirst");
    ASSERT_NE(other.FindButton("ZzLater"), later);
    EXPECT_EQ(ids.In(other)[0], other.FindButton("ZzFirst"));
    EXPECT_EQ(ids.In(other)[1], other.FindButton("ZzLater"));
}

}  // namespace
}  // namespace ff::test
