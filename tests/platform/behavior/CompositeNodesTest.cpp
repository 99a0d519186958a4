/*
 * Runs small behavior trees made of Step leaves and compares both the status each tick returns and
 * the hooks that ran, in exact order. A test scripts the leaves' answers by id, builds a tree from
 * an XML body, ticks it, then reads the shared journal. Taking the journal also empties it, so a
 * test takes it after setup ticks to keep their hooks out of the next comparison. Table-driven
 * suites cover single ticks, reactive nodes and parallel thresholds; the single tests cover
 * behavior that spans several ticks, halting and resetting.
 */
#include <gtest/gtest.h>

#include "BehaviorFixture.h"

namespace ff::test {
namespace {

// One tick of a small tree: what it answers and which hooks ran, in order.
struct OneTickCase {
    const char* name;
    const char* body;
    // Answers by Step id. An id left out answers Success, which is why the cases with an empty map
    // still expect each step they reach to end.
    std::map<std::string, BehaviorStatus, std::less<>> results;
    BehaviorStatus expected;
    const char* hooks;
};

class OneTick : public BehaviorFixture, public ::testing::WithParamInterface<OneTickCase> {};

TEST_P(OneTick, AnswersAndRunsTheHooksInOrder) {
    const OneTickCase& c = GetParam();
    // Replaces the whole map, so the case alone decides what the steps answer.
    journal.results = c.results;
    auto tree = Build(c.body);
    ASSERT_TRUE(tree);
    // Comparing names makes a mismatch print as words. The std::string on one side forces a
    // comparison of text even if the function returns a plain character pointer.
    EXPECT_EQ(BehaviorStatusName(Tick(*tree)), std::string(BehaviorStatusName(c.expected)));
    EXPECT_EQ(journal.Take(), c.hooks);
}

const char* kSeq = R"(<Sequence><Step id="a"/><Step id="b"/></Sequence>)";
const char* kFall = R"(<Fallback><Step id="a"/><Step id="b"/></Fallback>)";

// A step that finishes gets start, update and end within one tick, while a running one gets no end
// yet. So SequenceWaitsOnRunning stops at "b.update" and InverterOfRunning at "a.update". Steps
// that are missing from the hooks were never reached: with a failing, kSeq answers Failure without
// b.start. Running passes unchanged through Inverter and ForceSuccess; only finished results are
// altered. The case name becomes part of the test name, so it must be unique within the suite and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Nodes, OneTick,
    ::testing::Values(
        OneTickCase{"SequenceAllSucceed", kSeq, {}, S, "a.start a.update a.end b.start b.update b.end"},
        OneTickCase{"SequenceStopsAtFailure", kSeq, {{"a", F}}, F, "a.start a.update a.end"},
        OneTickCase{"SequenceWaitsOnRunning", kSeq, {{"b", R}}, R, "a.start a.update a.end b.start b.update"},
        OneTickCase{"FallbackStopsAtSuccess", kFall, {}, S, "a.start a.update a.end"},
        OneTickCase{"FallbackTriesNext", kFall, {{"a", F}}, S, "a.start a.update a.end b.start b.update b.end"},
        OneTickCase{"FallbackAllFail", kFall, {{"a", F}, {"b", F}}, F,
                    "a.start a.update a.end b.start b.update b.end"},
        OneTickCase{"InverterOfSuccess", R"(<Inverter><Step id="a"/></Inverter>)", {}, F, "a.start a.update a.end"},
        OneTickCase{"InverterOfFailure", R"(<Inverter><Step id="a"/></Inverter>)", {{"a", F}}, S,
                    "a.start a.update a.end"},
        OneTickCase{"InverterOfRunning", R"(<Inverter><Step id="a"/></Inverter>)", {{"a", R}}, R, "a.start a.update"},
        OneTickCase{"ForceSuccessOfFailure", R"(<ForceSuccess><Step id="a"/></ForceSuccess>)", {{"a", F}}, S,
                    "a.start a.update a.end"},
        OneTickCase{"ForceSuccessOfRunning", R"(<ForceSuccess><Step id="a"/></ForceSuccess>)", {{"a", R}}, R,
                    "a.start a.update"},
        OneTickCase{"ForceFailureOfSuccess", R"(<ForceFailure><Step id="a"/></ForceFailure>)", {}, F,
                    "a.start a.update a.end"},
        OneTickCase{"ReactiveSequenceRuns", R"(<ReactiveSequence><Step id="a"/><Step id="b"/></ReactiveSequence>)",
                    {{"b", R}}, R, "a.start a.update a.end b.start b.update"},
        OneTickCase{"ReactiveFallbackFailsThrough",
                    R"(<ReactiveFallback><Step id="a"/><Step id="b"/></ReactiveFallback>)", {{"a", F}, {"b", F}}, F,
                    "a.start a.update a.end b.start b.update b.end"},
        OneTickCase{"AlwaysFailureLeaf", R"(<Fallback><AlwaysFailure/><Step id="a"/></Fallback>)", {}, S,
                    "a.start a.update a.end"},
        OneTickCase{"AlwaysSuccessLeaf", R"(<Sequence><AlwaysSuccess/><Step id="a"/></Sequence>)", {{"a", F}}, F,
                    "a.start a.update a.end"},
        OneTickCase{"GenericActionForm", R"(<Sequence><Action ID="Step" id="a"/></Sequence>)", {}, S,
                    "a.start a.update a.end"}),
    [](const auto& info) { return std::string(info.param.name); });

class Composites : public BehaviorFixture {};

TEST_F(Composites, SequenceResumesAtItsRunningChild) {
    Set("b", R);
    auto tree = Build(kSeq);
    Tick(*tree);
    // Drops the first tick's hooks, in which a finished and b started, so that the next comparison
    // shows the second tick alone.
    journal.Take();
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(journal.Take(), "b.update");  // a is not run again, b is not restarted
    Set("b", F);
    EXPECT_EQ(Tick(*tree), F);
    // Drops the hooks of the failing tick; only the restart after it is compared.
    journal.Take();
    Set("b", S);
    EXPECT_EQ(Tick(*tree), S);  // after a failure the sequence starts over at a
    EXPECT_EQ(journal.Take(), "a.start a.update a.end b.start b.update b.end");
}

// No Reset or Halt stands between the two ticks: a tree that has answered Success begins a new run
// by itself, and both steps get their start hooks again.
TEST_F(Composites, FinishedRootStartsAgainAtTheNextTick) {
    auto tree = Build(kSeq);
    EXPECT_EQ(Tick(*tree), S);
    journal.Take();
    EXPECT_EQ(Tick(*tree), S);
    EXPECT_EQ(journal.Take(), "a.start a.update a.end b.start b.update b.end");
}

// A reactive node ticks its earlier children again each tick; when one of them changes, the
// running later child is aborted and its end hook runs.
struct ReactiveCase {
    const char* name;
    const char* node;
    BehaviorStatus firstA;   // the condition at the first tick (b runs)
    BehaviorStatus secondA;  // the condition at the second tick
    BehaviorStatus expected;
    // Hooks of the second tick only. A b.update without b.start means b carried on from the first
    // tick, and a b.end without b.update means it was aborted.
    const char* secondTickHooks;
};

class Reactive : public BehaviorFixture, public ::testing::WithParamInterface<ReactiveCase> {};

// firstA has to let the node pass on to b, so it is Success for ReactiveSequence and Failure for
// ReactiveFallback. With another value the first tick would not start b and there would be nothing
// to abort.
TEST_P(Reactive, ReticksTheConditionAndAbortsTheRunningChild) {
    const ReactiveCase& c = GetParam();
    std::string body = std::string("<") + c.node + R"(><Step id="a"/><Step id="b"/></)" + c.node + ">";
    Set("a", c.firstA);
    Set("b", R);
    auto tree = Build(body);
    ASSERT_EQ(Tick(*tree), R);
    journal.Take();
    Set("a", c.secondA);
    EXPECT_EQ(Tick(*tree), c.expected);
    EXPECT_EQ(journal.Take(), c.secondTickHooks);
}

// The condition's own hooks come before b.end, because b is aborted only after a has given its new
// answer. In the two EarlierChildRuns cases the node answers Running on both ticks, yet b is still
// ended: the running child is now a, and a reactive node does not keep a later one alive beside
// it.
INSTANTIATE_TEST_SUITE_P(
    Nodes, Reactive,
    ::testing::Values(
        ReactiveCase{"SequenceConditionHolds", "ReactiveSequence", S, S, R, "a.start a.update a.end b.update"},
        ReactiveCase{"SequenceConditionFails", "ReactiveSequence", S, F, F, "a.start a.update a.end b.end"},
        ReactiveCase{"SequenceEarlierChildRuns", "ReactiveSequence", S, R, R, "a.start a.update b.end"},
        ReactiveCase{"FallbackConditionStillFails", "ReactiveFallback", F, F, R, "a.start a.update a.end b.update"},
        ReactiveCase{"FallbackConditionSucceeds", "ReactiveFallback", F, S, S, "a.start a.update a.end b.end"},
        ReactiveCase{"FallbackEarlierChildRuns", "ReactiveFallback", F, R, R, "a.start a.update b.end"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the reactive cases. a already succeeded in the first tick and the sequence
// continues at b, so a's changed answer goes unnoticed during this run.
TEST_F(Composites, PlainSequenceDoesNotRecheckEarlierChildren) {
    Set("b", R);
    auto tree = Build(kSeq);
    Tick(*tree);
    journal.Take();
    Set("a", F);  // would abort a reactive sequence
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(journal.Take(), "b.update");
}

// Parallel over three children a, b, c: per tick the children's answers, the node's answer and
// the hooks of that tick.
struct ParallelTick {
    // Replaces the previous tick's answers as a whole. A child that has already finished can be
    // left out, since it is not ticked again in the same run.
    std::map<std::string, BehaviorStatus, std::less<>> results;
    BehaviorStatus expected;
    const char* hooks;
};
struct ParallelCase {
    const char* name;
    // Pasted into the opening tag as it stands. An empty string leaves the defaults in force: all
    // children must succeed, and one failure is enough to fail.
    const char* counts;  // attributes of the Parallel element
    std::vector<ParallelTick> ticks;
};

class Parallel : public BehaviorFixture, public ::testing::WithParamInterface<ParallelCase> {};

TEST_P(Parallel, MeetsItsThresholds) {
    const ParallelCase& c = GetParam();
    auto tree = Build(std::string("<Parallel ") + c.counts +
                      R"(><Step id="a"/><Step id="b"/><Step id="c"/></Parallel>)");
    ASSERT_TRUE(tree);
    // The same tree is used for all ticks of a case, so finished children and counts carry over
    // and the order of the entries matters.
    for (size_t i = 0; i < c.ticks.size(); ++i) {
        journal.results = c.ticks[i].results;
        EXPECT_EQ(Tick(*tree), c.ticks[i].expected) << "tick " << i;
        EXPECT_EQ(journal.Take(), c.ticks[i].hooks) << "tick " << i;
    }
}

// The node decides after each child's answer, not at the end of the tick. In
// OneFailureFailsByDefault b fails second, so c gets its end hook without an update. In
// FailureCountTwo the failure of a in tick one still counts, c brings the total to two in tick
// two, and b is aborted. In SuccessOutOfReach three successes are needed from three children; once
// a fails only two are possible, so the node fails at once, below its failure_count of 3, and b
// and c never start.
INSTANTIATE_TEST_SUITE_P(
    Nodes, Parallel,
    ::testing::Values(
        ParallelCase{"AllMustSucceedByDefault", "",
                     {{{{"a", S}, {"b", R}, {"c", R}}, R,
                       "a.start a.update a.end b.start b.update c.start c.update"},
                      // a is done and not ticked again
                      {{{"b", S}, {"c", S}}, S, "b.update b.end c.update c.end"}}},
        ParallelCase{"OneFailureFailsByDefault", "",
                     {{{{"a", R}, {"b", R}, {"c", R}}, R,
                       "a.start a.update b.start b.update c.start c.update"},
                      // b fails: a and c are aborted, c is not ticked first
                      {{{"a", R}, {"b", F}, {"c", R}}, F, "a.update b.update b.end a.end c.end"}}},
        ParallelCase{"TwoSuccessesAbortTheThird", "success_count=\"2\"",
                     {{{{"a", R}, {"b", R}, {"c", R}}, R,
                       "a.start a.update b.start b.update c.start c.update"},
                      {{{"a", S}, {"b", S}, {"c", R}}, S, "a.update a.end b.update b.end c.end"}}},
        ParallelCase{"FailureCountTwo", "success_count=\"1\" failure_count=\"2\"",
                     {{{{"a", F}, {"b", R}, {"c", R}}, R,
                       "a.start a.update a.end b.start b.update c.start c.update"},
                      {{{"b", R}, {"c", F}}, F, "b.update c.update c.end b.end"}}},
        ParallelCase{"SuccessOutOfReach", "success_count=\"3\" failure_count=\"3\"",
                     {{{{"a", F}, {"b", R}, {"c", R}}, F, "a.start a.update a.end"}}},
        ParallelCase{"CountAboveChildrenMeansAll", "success_count=\"7\"",
                     {{{{"a", S}, {"b", S}, {"c", S}}, S,
                       "a.start a.update a.end b.start b.update b.end c.start c.update c.end"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Composites, RepeatRunsTheChildTheGivenNumberOfTimesOnePerTick) {
    auto tree = Build(R"(<Repeat num_cycles="3"><Step id="a"/></Repeat>)");
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(Tick(*tree), S);
    // The journal was not taken between the ticks, so this covers all three: one full child run in
    // each.
    EXPECT_EQ(journal.Take(), "a.start a.update a.end a.start a.update a.end a.start a.update a.end");
    EXPECT_EQ(Tick(*tree), R);  // a new round counts from zero
}

// A child failure ends Repeat at once, whatever cycles are left. With num_cycles at -1 successes
// never complete it; fifty ticks stand in for forever, and ASSERT stops the loop at the first
// wrong answer.
TEST_F(Composites, RepeatFailsWithItsChildAndForeverNeverEnds) {
    Set("a", F);
    auto failing = Build(R"(<Repeat num_cycles="3"><Step id="a"/></Repeat>)");
    EXPECT_EQ(Tick(*failing), F);
    Set("a", S);
    auto forever = Build(R"(<Repeat num_cycles="-1"><Step id="a"/></Repeat>)");
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Tick(*forever), R) << i;
}

// The first two failures leave attempts over, so the node answers Running; the third uses up
// num_attempts and it fails.
TEST_F(Composites, RetryUntilSuccessfulCountsFailedAttempts) {
    Set("a", F);
    auto tree = Build(R"(<RetryUntilSuccessful num_attempts="3"><Step id="a"/></RetryUntilSuccessful>)");
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(Tick(*tree), F);
    // The answer is still Failure here. The next tick gives Running instead of Failure because the
    // attempt count began again from zero after the failed run.
    Set("a", F);
    EXPECT_EQ(Tick(*tree), R);
    Set("a", S);
    EXPECT_EQ(Tick(*tree), S);
}

// Five ticks give one start and five updates, and none counts as a cycle. The first Success then
// completes cycle one and answers Running; the second completes cycle two of two and answers
// Success.
TEST_F(Composites, DecoratorsWaitForARunningChildWithoutCounting) {
    Set("a", R);
    auto tree = Build(R"(<Repeat num_cycles="2"><Step id="a"/></Repeat>)");
    for (int i = 0; i < 5; ++i) Tick(*tree);
    EXPECT_EQ(journal.Take(), "a.start a.update a.update a.update a.update a.update");
    Set("a", S);
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(Tick(*tree), S);
}

// Halt has to reach running steps through nested nodes, here b inside an Inverter inside a
// Parallel. a had already finished, so it gets no second end hook.
TEST_F(Composites, HaltEndsEveryRunningTaskAndTheTreeStartsOver) {
    Set("b", R);
    Set("c", R);
    auto tree = Build(
        R"(<Sequence><Step id="a"/><Parallel><Inverter><Step id="b"/></Inverter><Step id="c"/></Parallel></Sequence>)");
    Tick(*tree);
    journal.Take();
    tree->Halt();
    EXPECT_EQ(journal.Take(), "b.end c.end");
    tree->Halt();  // nothing runs any more
    EXPECT_EQ(journal.Take(), "");
    // The Inverter turns b's Failure into Success, so both children of the Parallel succeed, as
    // its default count demands.
    Set("b", F);
    Set("c", S);
    EXPECT_EQ(Tick(*tree), S);
    EXPECT_EQ(journal.Take(), "a.start a.update a.end b.start b.update b.end c.start c.update c.end");
}

TEST_F(Composites, AwakeRunsOnceInFileOrderAndResetAfterHalting) {
    auto asset = Parse(OneTree(R"(<Sequence><Step id="a"/><Fallback><Step id="b"/></Fallback><Step id="c"/></Sequence>)"));
    ASSERT_TRUE(asset);
    auto tree = BehaviorTreeInstance::Build(asset, nullptr);
    // The awake hooks run while the tree is built, before any tick, going down into the Fallback
    // before moving on to c.
    EXPECT_EQ(journal.Take(), "a.awake b.awake c.awake");
    Set("b", R);
    Tick(*tree);
    journal.Take();
    // Only b is running, so only b is ended, and that comes before the first reset hook. Reset
    // then reaches each step, including a, which had finished, and c, which never started.
    tree->Reset();
    EXPECT_EQ(journal.Take(), "b.end a.reset b.reset c.reset");
}

}  // namespace
}  // namespace ff::test
