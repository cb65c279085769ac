#include "behaviours/log_marker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/probe.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// A configured event that runs two steps and marks each: the lines come in the order the bindings ran.
TEST(LogMarkerTest, AConfiguredEventWritesItsLinesInOrder) {
    RegisterProbe();
    TestWorld w;
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [
        {"id": "m", "name": "Marker", "components": [{"type": "LogMarker", "line": "STEP 2 DONE"}]},
        {"id": "p", "name": "Step", "components": [{"type": "Probe", "onDone": [
            {"target": "#m", "component": "LogMarker", "method": "Mark", "arg": "STEP 1 DONE"},
            {"target": "#p", "component": "Probe", "method": "Ping"},
            {"target": "#m", "component": "LogMarker", "method": "Write"}]}]}]})"));
    w.ClearLogs();
    GameObject::Find("Step")->GetComponent<Probe>()->onDone.Invoke();
    EXPECT_THAT(w.Logs(), ::testing::ElementsAre("STEP 1 DONE", "STEP 2 DONE"));
}

} // namespace
} // namespace sudsy::test
