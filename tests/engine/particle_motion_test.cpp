/*
 * Runs particle emitters on a headless driver and checks where their particles are, how they look
 * and how many are alive after a set time. A test hands its numbers to start(), which writes them
 * as a plist, loads the emitter from it and puts it on a running scene; the test then advances the
 * driver and reads the emitter back. The two case tables share that path. The quad test at the end
 * needs no driver, since it works on a particle filled in by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

std::string plistText(const std::map<std::string, double>& numbers) {
  std::string text = "<plist version=\"1.0\"><dict>\n";
  // Whole numbers are written as reals too, with six decimals: duration -1 becomes -1.000000.
  for (const auto& [key, value] : numbers)
    text += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>\n";
  return text + "</dict></plist>\n";
}

// One emitter from `numbers` at (200, 300) on a running scene.
class MotionTest : public ::testing::Test {
 protected:
  ParticleSystem* start(const std::map<std::string, double>& numbers) {
    // The emitter is created by bare file name, so the data root must point at the folder first.
    FileUtils::getInstance().setDataRoot(folder.path());
    // The stream is a temporary: it closes at the end of this statement, so the whole file is
    // written before create reads it.
    std::ofstream(folder.file("test.plist")) << plistText(numbers);
    auto* scene = Scene::create();
    auto* emitter = ParticleSystem::create("test.plist");
    emitter->setPosition(200, 300);
    scene->addChild(emitter);
    driver.runScene(scene);
    return emitter;
  }

  HeadlessDriver driver;
  testsupport::TempFolder folder;
};

// One particle a frame (60 over a 1 s life), no variance: the oldest one is followed.
std::map<std::string, double> steady(std::map<std::string, double> extra) {
  std::map<std::string, double> numbers = {
      {"maxParticles", 60}, {"duration", -1}, {"particleLifespan", 1}};
  // merge only moves over keys that are not there yet, so the three base numbers win over the same
  // keys in extra.
  numbers.merge(extra);
  return numbers;
}

struct MotionCase {
  const char* name;
  std::map<std::string, double> numbers;
  Vec2 offsetAtHalfLife;  // from the emitter, after 30 frames
  float tolerance;
};

class ParticleMotionTest : public MotionTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(ParticleMotionTest, TheOldestParticleIsWhereItsMotionTakesIt) {
  const MotionCase& c = GetParam();
  ParticleSystem* emitter = start(steady(c.numbers));
  driver.advanceFrames(30);
  // Stops here on an empty list, where front() below would be undefined.
  ASSERT_FALSE(emitter->getParticles().empty());
  Vec2 offset = emitter->getParticles().front().position - Vec2{200, 300};
  EXPECT_NEAR(offset.x, c.offsetAtHalfLife.x, c.tolerance);
  EXPECT_NEAR(offset.y, c.offsetAtHalfLife.y, c.tolerance);
}

// At 60 units a second, half a second gives the offset of 30. Gravity adds -120 × 0.5² / 2 = -15;
// summing it in 30 frame steps can give -14.5 or -15.5 instead, which the tolerance of 0.8 lets
// pass. With a minRadius of -1 the radius stays at 40, on the side opposite the angle of 90.
INSTANTIATE_TEST_SUITE_P(
    Emitters, ParticleMotionTest,
    ::testing::Values(
        MotionCase{"StillWithoutSpeed", {}, {0, 0}, 1e-4f},
        MotionCase{"RightAtAngle0", {{"angle", 0}, {"speed", 60}}, {30, 0}, 0.01f},
        MotionCase{"UpAtAngle90", {{"angle", 90}, {"speed", 60}}, {0, 30}, 0.01f},
        MotionCase{"GravityBendsThePath",
                   {{"angle", 0}, {"speed", 60}, {"gravityy", -120}},
                   {30, -15},
                   0.8f},
        MotionCase{"RadiusEmitterCirclesInward",
                   {{"emitterType", 1},
                    {"angle", 0},
                    {"maxRadius", 100},
                    {"minRadius", 0},
                    {"rotatePerSecond", 90}},
                   // Radius 100 → 0 over the life, a quarter turn a second: at half life radius
                   // 50 at 45 degrees, on the far side of the emitter from the angle.
                   {-35.355f, -35.355f},
                   0.01f},
        MotionCase{"RadiusEmitterKeepsItsRadius",
                   {{"emitterType", 1}, {"angle", 90}, {"maxRadius", 40}, {"minRadius", -1}},
                   {0, -40},
                   0.01f}),
    [](const ::testing::TestParamInfo<MotionCase>& param) { return param.param.name; });

TEST_F(MotionTest, SizeColourAndTurnGoFromStartToFinishOverTheLife) {
  ParticleSystem* emitter = start(steady({{"startParticleSize", 10},
                                          {"finishParticleSize", 30},
                                          {"rotationStart", 0},
                                          {"rotationEnd", 180},
                                          {"startColorRed", 1},
                                          {"startColorAlpha", 1},
                                          {"finishColorBlue", 1}}));
  // Half the life, so each value is the middle of its two ends: size (10 + 30) / 2 = 20, rotation
  // (0 + 180) / 2 = 90.
  driver.advanceFrames(30);
  const auto& p = emitter->getParticles().front();
  EXPECT_NEAR(p.size, 20, 1e-3);
  EXPECT_NEAR(p.rotation, 90, 1e-3);
  // Colour parts left out of the file count as 0: red and alpha go from 1 to 0, blue from 0 to 1,
  // and green stays 0.
  EXPECT_NEAR(p.color.r, 0.5, 1e-4);
  EXPECT_NEAR(p.color.g, 0, 1e-4);
  EXPECT_NEAR(p.color.b, 0.5, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5, 1e-4);
}

TEST_F(MotionTest, AFinishSizeOfMinusOneKeepsTheStartSize) {
  ParticleSystem* emitter = start(steady({{"startParticleSize", 12}, {"finishParticleSize", -1}}));
  // Three quarters of the life. Taken as a real size, -1 would give 12 - 0.75 × 13 = 2.25 here,
  // far from the 12 expected.
  driver.advanceFrames(45);
  EXPECT_NEAR(emitter->getParticles().front().size, 12, 1e-4);
}

struct EmissionCase {
  const char* name;
  std::map<std::string, double> numbers;
  float setLife;  // 0: keep the file's
  double seconds;
  int expectedCount;
  bool expectedActive;
};

class EmissionTest : public MotionTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, CountsFollowTheRateTheDurationAndTheCap) {
  const EmissionCase& c = GetParam();
  ParticleSystem* emitter = start(c.numbers);
  // Comes after the file is loaded, so a case can change the life while the rate from the file
  // stays.
  if (c.setLife > 0) emitter->setLife(c.setLife);
  emitter->resetSystem();
  driver.advance(c.seconds);
  EXPECT_EQ(emitter->getParticleCount(), c.expectedCount);
  EXPECT_EQ(emitter->isActive(), c.expectedActive);
}

// CappedAtMaxParticles would emit 10 / 0.1 = 100 a second, and with a 5 s life none dies during
// the 1 s run, so only the cap holds the count at 10. The cases with a limited duration end
// inactive while their particles live on.
INSTANTIATE_TEST_SUITE_P(
    Emitters, EmissionTest,
    ::testing::Values(
        // 600 particles over a 10 s life: 60 a second, one a frame.
        EmissionCase{"HalfSecondDuration",
                     {{"maxParticles", 600}, {"particleLifespan", 10}, {"duration", 0.5}},
                     0,
                     1.0,
                     30,
                     false},
        EmissionCase{"ForEver",
                     {{"maxParticles", 600}, {"particleLifespan", 10}, {"duration", -1}},
                     0,
                     1.0,
                     60,
                     true},
        // The rate stays 60 a second when the life is shortened to 0.26 s: 15 alive at a time.
        EmissionCase{"ShorterLifeKeepsTheRate",
                     {{"maxParticles", 600}, {"particleLifespan", 10}, {"duration", -1}},
                     0.26f,
                     2.0,
                     15,
                     true},
        // Only 10 may live at once, however fast they come.
        EmissionCase{"CappedAtMaxParticles",
                     {{"maxParticles", 10}, {"particleLifespan", 0.1}, {"duration", -1}},
                     5.0f,
                     1.0,
                     10,
                     true},
        // No lifespan in the file: the whole count comes at once.
        EmissionCase{"NoLifespanEmitsAllAtOnce",
                     {{"maxParticles", 25}, {"duration", 0.05}},
                     3.0f,
                     0.1,
                     25,
                     false}),
    [](const ::testing::TestParamInfo<EmissionCase>& param) { return param.param.name; });

TEST(ParticleQuad, CornersTurnClockwiseAroundTheParticle) {
  ParticleSystem::Particle p;
  p.position = {100, 50};
  p.size = 10;
  p.rotation = 90;
  // Filled in the order bottom-left, bottom-right, top-left, top-right, as the corners stand
  // before the turn.
  Vec2 corners[4];
  // The transform moves the centre to (1100, 50), and half the size is 5, so the unturned
  // bottom-left (1095, 45) goes to (1095, 55).
  ParticleSystem::getQuadCorners(p, AffineTransform::translation(1000, 0), corners);
  // A quarter turn clockwise takes the bottom-left corner to the top-left.
  Vec2 expected[4] = {{1095, 55}, {1095, 45}, {1105, 55}, {1105, 45}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-4) << i;
  }
}

}  // namespace
