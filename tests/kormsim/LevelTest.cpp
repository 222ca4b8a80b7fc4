// Level changes requested by the host and the time-limit rotation.
#include <gtest/gtest.h>

#include <string>

#include "tests/kormsim/SimHarness.h"

namespace kormsim_test {
namespace {

// Three maps, held at record slots 0, 1 and 2.
const std::vector<std::string> kMaps = {"Worlds\\Multi\\DM\\Tower", "Worlds\\Multi\\DM\\Pit",
                                        "Worlds\\Multi\\DM\\Docks"};

// Fixture reading the level codes the engine sends back and posting level requests one frame at a
// time.
class LevelTest : public EngineTest {
 protected:
  // The level codes (3 = ending, 4 = started with its index) in arrival order.
  std::vector<std::string> LevelTrail() const {
    std::vector<std::string> trail;
    for (const Event& e : handler_.events) {
      // Only shell events with at least a code byte can be level codes.
      if (e.kind != Event::Kind::kShell || e.bytes.empty()) continue;
      if (e.bytes[0] == 3) trail.push_back("end");
      if (e.bytes[0] == 4) {
        // Char reads the code byte; Number then reads the level index, and -99 marks one that is
        // missing or unreadable.
        HostStream in(e.bytes);
        in.Char();
        trail.push_back("start " + std::to_string(in.Number().value_or(-99)));
      }
    }
    return trail;
  }
  // Each request is posted and then one frame is run, since requests take effect only during a
  // frame.
  void Post(std::vector<uint8_t> block) {
    ASSERT_EQ(engine_->PostShellMessage(block.data(), static_cast<uint32_t>(block.size())), 0);
    ASSERT_NE(engine_->RunFrame(0), 0);
  }
  // A code-2 block of 128 bytes: code byte, then "\n<index>\n", rest zero; for "2" that is {2,
  // '\n', '2', '\n', 0, ...}.
  static std::vector<uint8_t> Select(const std::string& index) {
    std::vector<uint8_t> block(128, 0);
    const std::string text = "\n" + index + "\n";
    std::copy(text.begin(), text.end(), block.begin() + 1);
    block[0] = 2;
    return block;
  }
};

// The load is only queued when posted: no level codes appear until the next frame ends the old
// level and starts map 0.
TEST_F(LevelTest, LoadLevelStartsTheFirstMapOnTheNextFrame) {
  Obtain();
  Host(MakeRecord(kMaps));
  PostLoadLevel();
  EXPECT_TRUE(LevelTrail().empty());
  ASSERT_NE(engine_->RunFrame(0), 0);
  EXPECT_EQ(LevelTrail(), (std::vector<std::string>{"end", "start 0"}));
  EXPECT_TRUE(HasConsoleLineStarting("Level started: Worlds\\Multi\\DM\\Tower\n"));
}

// No session was hosted, so there are no maps, and the load request is refused.
TEST_F(LevelTest, LoadLevelWithoutMapsIsRefused) {
  Obtain();
  uint8_t block[32] = {0, '\n'};
  EXPECT_NE(engine_->PostShellMessage(block, sizeof block), 0);
}

TEST_F(LevelTest, NextLevelWrapsAndSelectLevelTakesValidSlotsOnly) {
  Obtain();
  Host(MakeRecord(kMaps));
  PostLoadLevel();
  // The queued load and the first code-1 request both act in the first frame (start 0, then start
  // 1); the third request wraps from index 2 back to 0.
  const std::vector<uint8_t> next = {1, '\n', 0, 0};
  Post(next);
  Post(next);
  Post(next);
  EXPECT_EQ(LevelTrail(),
            (std::vector<std::string>{"end", "start 0", "end", "start 1", "end", "start 2", "end", "start 0"}));

  // Only indices 0 to 2 are taken; an index out of range, negative, with trailing text, empty or
  // too large is refused with a console text saying it is not in the list.
  const struct {
    std::string index;
    bool taken;
  } cases[] = {{"2", true},    {"0", true}, {"3", false},          {"-1", false},
               {"12x", false}, {"", false}, {"99999999999", false}};
  for (const auto& c : cases) {
    // Cleared so the trail and the console texts hold only this request's events.
    handler_.events.clear();
    Post(Select(c.index));
    if (c.taken) {
      EXPECT_EQ(LevelTrail(), (std::vector<std::string>{"end", "start " + c.index})) << c.index;
    } else {
      EXPECT_TRUE(LevelTrail().empty()) << c.index;
      ASSERT_EQ(ConsoleTexts().size(), 1u) << c.index;
      EXPECT_NE(ConsoleTexts()[0].find("not in the list"), std::string::npos) << ConsoleTexts()[0];
    }
  }
}

// An unknown code, a null block and a zero length are each refused, and a frame afterwards runs
// without any level change.
TEST_F(LevelTest, UnknownMessageCodesAreRefused) {
  Obtain();
  Host(MakeRecord(kMaps));
  const uint8_t unknown[] = {7, '\n'};
  EXPECT_NE(engine_->PostShellMessage(unknown, sizeof unknown), 0);
  EXPECT_NE(engine_->PostShellMessage(nullptr, 32), 0);
  EXPECT_NE(engine_->PostShellMessage(unknown, 0), 0);
  EXPECT_NE(engine_->RunFrame(0), 0);
  EXPECT_TRUE(LevelTrail().empty());
}

TEST_F(LevelTest, TheRecordTimeLimitRotatesLevels) {
  Obtain();
  // A 0.3 s record time limit over two maps rotates 0, 1, 0: six trail entries, one end and one
  // start per level.
  Host(MakeRecord({kMaps[0], kMaps[1]}, 8, 0.3f));
  PostLoadLevel();
  ASSERT_TRUE(RunUntil([&] { return LevelTrail().size() >= 6; }, 15.0));
  const auto trail = LevelTrail();
  EXPECT_EQ(std::vector<std::string>(trail.begin(), trail.begin() + 6),
            (std::vector<std::string>{"end", "start 0", "end", "start 1", "end", "start 0"}));
}

TEST_F(LevelTest, EnvironmentOverridesTheTimeLimit) {
  {
    // The variable is unset again before hosting, so this relies on the engine reading it while
    // Obtain runs.
    const ScopedEnv never("KORMSIM_LEVEL_SECONDS", "0");
    Obtain();
  }
  // The record asks for 0.05 s, but the override 0 turns the limit off, so 0.5 s of frames start
  // only map 0.
  Host(MakeRecord(kMaps, 8, 0.05f));
  PostLoadLevel();
  RunFor(0.5);
  EXPECT_EQ(LevelTrail(), (std::vector<std::string>{"end", "start 0"})) << "0 means no limit";
  // The engine is released so that the next Obtain reads the new override.
  TearDown();

  handler_.events.clear();
  {
    const ScopedEnv quick("KORMSIM_LEVEL_SECONDS", "0.2");
    Obtain();
  }
  // The record has no limit (0), yet the 0.2 s override rotates levels: four trail entries mean
  // two levels started.
  Host(MakeRecord(kMaps, 8, 0));
  PostLoadLevel();
  EXPECT_TRUE(RunUntil([&] { return LevelTrail().size() >= 4; }, 15.0));
}

}  // namespace
}  // namespace kormsim_test
