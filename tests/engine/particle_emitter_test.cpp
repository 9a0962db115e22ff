/*
 * Runs particle emitters loaded from property-list files and checks what they emit, where and for
 * how long, and how broken files are refused. starBurst() supplies the numbers, plistText() turns
 * them into XML and writeFile() puts that into the temporary data folder. The fixture starts a
 * scene; addBurst() then makes a stopped emitter on its layer and fire() moves and restarts it.
 * Tests advance time through the headless driver and read the particles. A fixed random seed makes
 * runs repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

// The length of one frame in seconds, used to turn a number of frames into the flight time that
// expectAllNear takes.
constexpr float kFrame = 1.0f / 60;

// A burst like the game's star burst: 0.2 s of emission, particles spreading all round.
std::map<std::string, double> starBurst() {
  // Tests rely on several of these numbers: 50 particles and a lifespan of 0.5 s give the emission
  // rate, the duration limits a burst, and speed, gravity and position variance set how far a
  // particle can get.
  return {
      {"maxParticles", 50},
      {"duration", 0.2},
      {"emitterType", 0},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 100},
      {"speedVariance", 20},
      {"gravityx", 0},
      {"gravityy", -50},
      {"particleLifespan", 0.5},
      {"particleLifespanVariance", 0.1},
      {"startParticleSize", 20},
      {"startParticleSizeVariance", 5},
      {"finishParticleSize", 5},
      {"rotationStart", 0},
      {"rotationStartVariance", 90},
      {"rotationEnd", 180},
      {"sourcePositionVariancex", 8},
      {"sourcePositionVariancey", 8},
      {"startColorRed", 1},
      {"startColorGreen", 0.8},
      {"startColorBlue", 0.2},
      {"startColorAlpha", 1},
      {"startColorVarianceRed", 0.1},
      {"finishColorRed", 1},
      {"finishColorAlpha", 0},
      {"blendFuncSource", 770},
      {"blendFuncDestination", 1},
  };
}

std::string plistText(const std::map<std::string, double>& numbers, const std::string& texture) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : numbers) {
    // Whole values are written as integer and others as real, so 50 becomes <integer>50</integer>
    // and 0.2 becomes <real>0.200000</real>.
    bool whole = value == std::floor(value);
    std::string tag = whole ? "integer" : "real";
    std::string number = whole ? std::to_string(static_cast<long>(value)) : std::to_string(value);
    text += "  <key>" + key + "</key>\n  <" + tag + ">" + number + "</" + tag + ">\n";
  }
  // With an empty name the key is left out altogether, which gives a definition without a picture.
  if (!texture.empty())
    text += "  <key>textureFileName</key>\n  <string>" + texture + "</string>\n";
  return text + "</dict>\n</plist>\n";
}

void writeFile(const std::string& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything reads it. Binary mode writes the bytes unchanged.
  std::ofstream(path, std::ios::binary) << text;
}

// A running scene with one layer, and a data folder holding the star burst and its picture.
class EmitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance().setDataRoot(folder.path());
    ASSERT_TRUE(testsupport::writePng(folder.file("star.png"), 16, 16));
    writeFile(folder.file("Star_expolosion.plist"), plistText(starBurst(), "star.png"));
    // Seeding before any emitter exists makes each test start from the same random state, whatever
    // ran before it.
    ParticleSystem::setRandomSeed(11);
    auto* scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    driver.runScene(scene);
  }

  // The game's way: life 2.0 with variance 2.0, stopped at once, on the layer.
  ParticleSystem* addBurst(const std::string& file = "Star_expolosion.plist") {
    auto* burst = ParticleSystem::create(file);
    // These calls come after loading, so they replace the lifespan from the file. The emission
    // rate worked out from the file stays as it was.
    burst->setLife(2.0f);
    burst->setLifeVar(2.0f);
    // Stopped before it joins the running scene, so that no frame can make it emit until fire() is
    // called.
    burst->stopSystem();
    layer->addChild(burst, 10);
    return burst;
  }

  void fire(ParticleSystem* burst, Vec2 at) {
    burst->setPosition(at);
    // The restart drops the particles still in flight and begins a new emission, whose particles
    // are born at the position just set. None exists until the next frame.
    burst->resetSystem();
  }

  HeadlessDriver driver;
  testsupport::TempFolder folder;
  Layer* layer = nullptr;
};

// Born within the position variance of `at`, then flown for `seconds` at most at top speed.
void expectAllNear(const ParticleSystem& burst, Vec2 at, float seconds) {
  // The bound adds the far corner of the 8 x 8 birth area, the top speed of 100 + 20, the pull of
  // gravity and half a unit of slack. For one frame that is about 11.3 + 2 + 0.01 + 0.5, or 13.8.
  // The gravity term is twice the exact 25 * t * t, so it errs on the wide side.
  float reach = std::hypot(8.0f, 8.0f) + (100 + 20) * seconds + 50 * seconds * seconds + 0.5f;
  for (const auto& p : burst.getParticles()) {
    // Each particle remembers where the emitter stood at its birth, so this fails for one left
    // over from another position.
    EXPECT_EQ(p.origin, at);
    EXPECT_LE(p.position.distance(at), reach);
  }
}

TEST_F(EmitterTest, ABurstCreatedStoppedEmitsNothing) {
  ParticleSystem* burst = addBurst();
  EXPECT_TRUE(burst->isLoaded());
  EXPECT_FLOAT_EQ(burst->getLife(), 2.0f);
  EXPECT_FLOAT_EQ(burst->getLifeVar(), 2.0f);
  EXPECT_FALSE(burst->isActive());
  // Three seconds is far longer than the 0.2 s emission, so a burst that had started by mistake
  // would have shown itself or run its course.
  driver.advance(3.0);
  EXPECT_EQ(burst->getParticleCount(), 0);
  EXPECT_FALSE(burst->isActive());
}

TEST_F(EmitterTest, LooksComeFromTheDefinition) {
  ParticleSystem* burst = addBurst();
  ASSERT_NE(burst->getTexture(), nullptr);
  EXPECT_EQ(burst->getTexture()->getName(), "star.png");
  EXPECT_EQ(burst->getBlendFunc(), (BlendFunc{770, 1}));
  EXPECT_EQ(burst->getTotalParticles(), 50);
  EXPECT_FLOAT_EQ(burst->getDuration(), 0.2f);
  // The rate still follows the 0.5 s from the file. Had setLife changed it, 50 particles over 2 s
  // would give 25.
  EXPECT_FLOAT_EQ(burst->getEmissionRate(), 100.0f) << "50 particles over a 0.5 s lifespan";
  EXPECT_EQ(burst->getDescription(), "ParticleSystem");
}

TEST_F(EmitterTest, ARestartEmitsAroundTheEmitter) {
  ParticleSystem* burst = addBurst();
  fire(burst, {300, 500});
  EXPECT_TRUE(burst->isActive());
  driver.advanceFrames(1);
  EXPECT_GT(burst->getParticleCount(), 0);
  expectAllNear(*burst, {300, 500}, kFrame);

  driver.advanceFrames(5);
  // Six frames have passed since the restart, the first one and these five, so the oldest particle
  // has flown for at most that long.
  expectAllNear(*burst, {300, 500}, 6 * kFrame);
  for (const auto& p : burst->getParticles()) {
    // A life of 2.0 give or take 2.0 reaches from 0 to 4 seconds.
    EXPECT_GE(p.timeToLive, 0.0f);
    EXPECT_LE(p.timeToLive, 4.0f) << "life 2.0 s with a variance of 2.0 s";
  }
}

TEST_F(EmitterTest, FiringTwiceInQuickSuccessionRestartsAtTheSecondPoint) {
  ParticleSystem* burst = addBurst();
  fire(burst, {100, 100});
  driver.advanceFrames(3);
  ASSERT_GT(burst->getParticleCount(), 0);

  fire(burst, {500, 900});
  // No frame has passed since the restart, so the old particles were removed by the call itself.
  EXPECT_EQ(burst->getParticleCount(), 0) << "the first burst's particles end at the restart";
  driver.advanceFrames(2);
  ASSERT_GT(burst->getParticleCount(), 0);
  // The origin check inside proves that no particle from (100, 100) is left among the new ones.
  expectAllNear(*burst, {500, 900}, 2 * kFrame);
}

TEST_F(EmitterTest, TheBurstStopsEmittingAfterItsDurationAndItsParticlesDieOut) {
  ParticleSystem* burst = addBurst();
  // Without variance every particle lives exactly 2 s, so the counts below can be worked out.
  burst->setLifeVar(0);
  fire(burst, {300, 300});
  driver.advance(0.2);
  EXPECT_FALSE(burst->isActive()) << "0.2 s of emission";
  EXPECT_EQ(burst->getParticleCount(), 20) << "100 particles a second for 0.2 s";
  // The time is now 1.9 s after the start. Births were spread over the first 0.2 s, so deaths fall
  // between 2.0 and 2.2 s: none yet, some at 2.1 s and all by 2.3 s.
  driver.advance(1.7);
  EXPECT_EQ(burst->getParticleCount(), 20) << "none is 2 s old yet";
  driver.advance(0.2);
  EXPECT_GT(burst->getParticleCount(), 0);
  EXPECT_LT(burst->getParticleCount(), 20) << "the first ones have lived their 2 s";
  driver.advance(0.2);
  EXPECT_EQ(burst->getParticleCount(), 0);
}

TEST_F(EmitterTest, MovingTheEmitterLeavesFlyingParticlesWhereTheyAre) {
  ParticleSystem* burst = addBurst();
  // The emitter has to keep going after the move, so that there are new particles to compare with
  // the old ones.
  burst->setDuration(ParticleSystem::kDurationForever);
  fire(burst, {100, 200});
  driver.advanceFrames(10);
  size_t before = burst->getParticles().size();
  ASSERT_GT(before, 0u);

  burst->setPosition(400, 800);
  driver.advanceFrames(1);
  const auto& particles = burst->getParticles();
  ASSERT_GT(particles.size(), before);
  // New particles are added behind the old ones, so the first `before` entries are those born at
  // the old position. This split depends on no old particle dying in the single frame since the
  // count was taken.
  for (size_t i = 0; i < before; ++i) {
    EXPECT_EQ(particles[i].origin, Vec2(100, 200));
    // After 11 frames a particle can be about 34 units from its birth point, so 50 leaves room
    // while still showing that it did not follow the emitter to (400, 800).
    EXPECT_LT(particles[i].position.distance({100, 200}), 50.0f);
  }
  for (size_t i = before; i < particles.size(); ++i) EXPECT_EQ(particles[i].origin, Vec2(400, 800));
}

TEST_F(EmitterTest, ParticlesLiveInTheParentsSpace) {
  Node* tray = Node::create();
  tray->setPosition(200, 0);
  layer->addChild(tray);
  auto* burst = ParticleSystem::create("Star_expolosion.plist");
  tray->addChild(burst);
  fire(burst, {50, 60});
  driver.advanceFrames(1);
  ASSERT_GT(burst->getParticleCount(), 0);
  // The tray is shifted by 200, yet positions and origins are expected around (50, 60) and not
  // (250, 60), because they are kept in the space of the emitter's parent.
  expectAllNear(*burst, {50, 60}, kFrame);
}

TEST_F(EmitterTest, TheEmitterRunsOnlyWhileOnStage) {
  auto* loose = ParticleSystem::create("Star_expolosion.plist");
  Node* offStage = Node::create();
  auto* inOffStageTree = ParticleSystem::create("Star_expolosion.plist");
  offStage->addChild(inOffStageTree);
  // Neither this emitter nor the off-stage parent is in the scene, so without these references the
  // pool would free them during the frames below. The second emitter is held by its parent.
  loose->retain();
  offStage->retain();
  loose->resetSystem();
  inOffStageTree->resetSystem();
  driver.advanceFrames(10);
  EXPECT_EQ(loose->getParticleCount(), 0);
  EXPECT_EQ(inOffStageTree->getParticleCount(), 0);
  EXPECT_TRUE(loose->isActive()) << "waiting, not stopped";

  layer->addChild(loose);
  driver.advanceFrames(5);
  ASSERT_GT(loose->getParticleCount(), 0);

  // Cleanup is declined, so the emitter can go back on stage later and continue.
  loose->removeFromParentAndCleanup(false);
  // This is a copy and not a reference, so it keeps the positions from the moment of removal for
  // the comparisons that follow.
  auto frozen = loose->getParticles();
  driver.advanceFrames(10);
  ASSERT_EQ(loose->getParticles().size(), frozen.size());
  for (size_t i = 0; i < frozen.size(); ++i)
    EXPECT_EQ(loose->getParticles()[i].position, frozen[i].position);

  layer->addChild(loose);
  driver.advanceFrames(1);
  EXPECT_NE(loose->getParticles().front().position, frozen.front().position)
      << "back on stage it goes on";
  // These balance the two retain calls above. The layer still holds the first emitter.
  loose->release();
  offStage->release();
}

// What one seeded run emits: positions, sizes, turns and colours after a few frames.
std::vector<float> seededRun(uint32_t seed) {
  // Every run has its own driver and data folder, so two runs share nothing but what the seed
  // decides.
  HeadlessDriver driver;
  testsupport::TempFolder folder;
  FileUtils::getInstance().setDataRoot(folder.path());
  writeFile(folder.file("burst.plist"), plistText(starBurst(), ""));
  // The seed has to be set before the emitter is created, or the emitter would draw from whatever
  // state the last run left.
  ParticleSystem::setRandomSeed(seed);
  auto* scene = Scene::create();
  auto* burst = ParticleSystem::create("burst.plist");
  scene->addChild(burst);
  driver.runScene(scene);
  burst->setPosition(310, 550);
  burst->resetSystem();
  driver.advanceFrames(8);
  std::vector<float> values;
  for (const auto& p : burst->getParticles()) {
    // Nine values are stored per particle, so comparing two runs covers the number of particles as
    // well as their looks and remaining life.
    values.insert(values.end(), {p.position.x, p.position.y, p.size, p.rotation, p.color.r,
                                 p.color.g, p.color.b, p.color.a, p.timeToLive});
  }
  return values;
}

TEST(EmitterRandomness, TheSameSeedGivesTheSameParticles) {
  std::vector<float> first = seededRun(42);
  ASSERT_FALSE(first.empty());
  // The floats are compared exactly on purpose: the same seed must repeat the same calculations,
  // not merely come close.
  EXPECT_EQ(seededRun(42), first);
  EXPECT_NE(seededRun(43), first);
}

TEST_F(EmitterTest, TwoEmittersDrawFromTheirOwnSequences) {
  ParticleSystem* a = addBurst();
  ParticleSystem* b = addBurst();
  fire(a, {200, 200});
  fire(b, {200, 200});
  driver.advanceFrames(3);
  ASSERT_GT(a->getParticleCount(), 0);
  ASSERT_GT(b->getParticleCount(), 0);
  // Both emitters come from the same definition and are fired at the same point before the same
  // frames. If they shared one starting seed their first particles would coincide.
  EXPECT_NE(a->getParticles().front().position, b->getParticles().front().position);
}

struct DamagedCase {
  const char* name;
  // Only the pointer is stored, so the text must live as long as the tests do.
  const char* content;
  const char* reason;  // a part of the logged reason
};

class DamagedDefinitionTest : public EmitterTest,
                              public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedDefinitionTest, IsLoggedAndEmitsNothing) {
  const DamagedCase& c = GetParam();
  writeFile(folder.file("bad.plist"), c.content);
  ParticleSystem* burst = addBurst("bad.plist");
  EXPECT_FALSE(burst->isLoaded());
  fire(burst, {300, 300});
  driver.advance(1.0);
  EXPECT_EQ(burst->getParticleCount(), 0);
  EXPECT_FALSE(burst->isActive());
  // The opening bracket belongs to the prefix: the logged reason follows it, and that is where the
  // case's own text is searched for.
  std::string expected = "damaged particle file: bad.plist (";
  bool found = false;
  for (const std::string& line : driver.logLines()) {
    // rfind with position 0 matches only at the start of the line, so lines that merely contain
    // the text further on are passed over.
    if (line.rfind(expected, 0) == 0) {
      found = true;
      EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(found) << "no log line for " << c.name;
}

std::string truncatedStar() {
  std::string text = plistText(starBurst(), "star.png");
  // Half of the text ends inside the dictionary, so the closing tags are missing and the XML
  // cannot be complete.
  return text.substr(0, text.size() / 2);
}

// Kept at file level because its case stores the pointer from c_str(), which a temporary string
// would leave dangling.
const std::string kTruncated = truncatedStar();

// The cases run from text that is no complete XML, the empty file included, through a wrong
// structure to single bad values. Those testing another key also give a valid maxParticles, so the
// reason logged concerns the key under test and not a missing count.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDefinitionTest,
    ::testing::Values(
        DamagedCase{"garbage", "\x89\x01\xff garbage \x02", "XML"},
        DamagedCase{"truncated", kTruncated.c_str(), "XML"}, DamagedCase{"empty", "", "XML"},
        DamagedCase{"array root", "<plist><array><real>1</real></array></plist>", "<dict>"},
        DamagedCase{"key without value", "<plist><dict><key>maxParticles</key></dict></plist>",
                    "no value"},
        DamagedCase{"count as text",
                    "<plist><dict><key>maxParticles</key><string>many</string></dict></plist>",
                    "maxParticles"},
        DamagedCase{"no count", "<plist><dict><key>speed</key><real>3</real></dict></plist>",
                    "no maxParticles"},
        DamagedCase{"negative count",
                    "<plist><dict><key>maxParticles</key><integer>-4</integer></dict></plist>",
                    "maxParticles"},
        DamagedCase{"fractional count",
                    "<plist><dict><key>maxParticles</key><real>2.5</real></dict></plist>",
                    "maxParticles"},
        DamagedCase{"number that is not",
                    "<plist><dict><key>maxParticles</key><integer>1</integer>"
                    "<key>speed</key><real>fast</real></dict></plist>",
                    "speed"},
        DamagedCase{"unknown emitter type",
                    "<plist><dict><key>maxParticles</key><integer>5</integer>"
                    "<key>emitterType</key><integer>7</integer></dict></plist>",
                    "emitterType"},
        DamagedCase{"unknown blend factor",
                    "<plist><dict><key>maxParticles</key><integer>5</integer>"
                    "<key>blendFuncSource</key><integer>12345</integer></dict></plist>",
                    "blend"},
        DamagedCase{"unsupported value",
                    "<plist><dict><key>maxParticles</key><integer>5</integer>"
                    "<key>when</key><date>2020-01-01</date></dict></plist>",
                    "<date>"},
        DamagedCase{"key twice",
                    "<plist><dict><key>maxParticles</key><integer>5</integer>"
                    "<key>maxParticles</key><integer>6</integer></dict></plist>",
                    "twice"},
        DamagedCase{"texture name as number",
                    "<plist><dict><key>maxParticles</key><integer>5</integer>"
                    "<key>textureFileName</key><real>3</real></dict></plist>",
                    "textureFileName"}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) {
      // Test names may not contain spaces, so each character that is not a letter or digit becomes
      // an underscore: "array root" turns into "array_root".
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(EmitterTest, AMissingDefinitionIsLoggedAndEmitsNothing) {
  ParticleSystem* burst = addBurst("nope.plist");
  EXPECT_FALSE(burst->isLoaded());
  fire(burst, {300, 300});
  driver.advance(1.0);
  EXPECT_EQ(burst->getParticleCount(), 0);
  // The emitter is fired and run for a second, yet the missing file is reported once and not again
  // on every frame.
  EXPECT_EQ(driver.countLogLines("missing file: nope.plist"), 1u);
}

TEST_F(EmitterTest, AMissingPictureStillEmits) {
  writeFile(folder.file("plain.plist"), plistText(starBurst(), "gone.png"));
  ParticleSystem* burst = addBurst("plain.plist");
  EXPECT_TRUE(burst->isLoaded());
  // Unlike a damaged definition, a missing picture does not stop the emitter from loading. The
  // texture is null, so code that reads it must check first.
  EXPECT_EQ(burst->getTexture(), nullptr);
  EXPECT_TRUE(driver.hasLogLine("missing file: gone.png"));
  fire(burst, {300, 300});
  driver.advanceFrames(2);
  EXPECT_GT(burst->getParticleCount(), 0);
}

}  // namespace
