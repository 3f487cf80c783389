/*
 * Checks the way from a particle file to moving particles in two halves. The first feeds property
 * list texts to the parser, which refuses a text that is no property list dict, keeps the default
 * for a value it cannot use and clamps a number that is out of range. The second steps the
 * simulation by hand with settings mostly made in code, and checks births, deaths, motion and the
 * particle limit. The simulation cleans its settings again, since they need not come from the
 * parser. A fixed seed makes each run repeatable.
 */
#include "engine/ParticleSettings.hpp"
#include "engine/ParticleSimulation.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace hh {
namespace {

// A property list around the given <key>/<value> pairs.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" \"plist.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n" +
           body + "\n</dict></plist>\n";
}

std::string colorArray(float r, float g, float b, float a) {
    // to_string writes six decimals, so 0.05 becomes 0.050000. A channel with more decimals than
    // that would not come back as it went in.
    return "<array><real>" + std::to_string(r) + "</real><real>" + std::to_string(g) + "</real><real>" +
           std::to_string(b) + "</real><real>" + std::to_string(a) + "</real></array>";
}

void expectColor(const Color4f& actual, const Color4f& expected, const char* what) {
    // Names the colour in a failure message, since the lines below are the same for each colour
    // that is compared.
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Compares field by field, so a new setting has to be added here too, or the tests for defaults
// will not notice it. Plain numbers are compared exactly, because an untouched default is the same
// value bit for bit.
void expectSameSettings(const ParticleSettings& a, const ParticleSettings& b) {
    EXPECT_EQ(a.maxParticles, b.maxParticles);
    EXPECT_EQ(a.duration, b.duration);
    EXPECT_EQ(a.emissionRate, b.emissionRate);
    EXPECT_EQ(a.life, b.life);
    EXPECT_EQ(a.lifeVariance, b.lifeVariance);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.speedVariance, b.speedVariance);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.angleVariance, b.angleVariance);
    EXPECT_EQ(a.gravity, b.gravity);
    EXPECT_EQ(a.sourceVariance, b.sourceVariance);
    expectColor(a.startColor, b.startColor, "startColor");
    expectColor(a.startColorVariance, b.startColorVariance, "startColorVariance");
    expectColor(a.endColor, b.endColor, "endColor");
    expectColor(a.endColorVariance, b.endColorVariance, "endColorVariance");
    EXPECT_EQ(a.startSize, b.startSize);
    EXPECT_EQ(a.startSizeVariance, b.startSizeVariance);
    EXPECT_EQ(a.endSize, b.endSize);
    EXPECT_EQ(a.endSizeVariance, b.endSizeVariance);
    EXPECT_EQ(a.texture, b.texture);
}

TEST(ParticleSettingsParse, ReadsEveryKey) {
    const auto s = parseParticleSettings(plist(R"(
        <key>maxParticles</key><integer>250</integer>
        <key>duration</key><real>1.5</real>
        <key>emissionRate</key><real>40</real>
        <key>life</key><real>2.25</real>
        <key>lifeVariance</key><real>0.5</real>
        <key>speed</key><real>120</real>
        <key>speedVariance</key><real>30</real>
        <key>angle</key><real>45</real>
        <key>angleVariance</key><real>180</real>
        <key>gravityX</key><real>-5</real>
        <key>gravityY</key><real>-98.5</real>
        <key>sourceVarianceX</key><real>12</real>
        <key>sourceVarianceY</key><real>7</real>
        <key>startColor</key>)" + colorArray(1, 0.5f, 0.25f, 1) +
                                               R"(
        <key>startColorVariance</key>)" + colorArray(0.1f, 0.2f, 0.3f, 0.4f) +
                                               R"(
        <key>endColor</key>)" + colorArray(0, 0, 1, 0) +
                                               R"(
        <key>endColorVariance</key>)" + colorArray(0.05f, 0, 0, 0.5f) +
                                               R"(
        <key>startSize</key><real>16</real>
        <key>startSizeVariance</key><real>4</real>
        <key>endSize</key><real>2</real>
        <key>endSizeVariance</key><real>1</real>
        <key>texture</key><string>star particle.png</string>)"));
    // An assertion that stops the test, since reading through an empty optional below would be
    // undefined.
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->maxParticles, 250);
    EXPECT_FLOAT_EQ(s->duration, 1.5f);
    EXPECT_FLOAT_EQ(s->emissionRate, 40);
    EXPECT_FLOAT_EQ(s->life, 2.25f);
    EXPECT_FLOAT_EQ(s->lifeVariance, 0.5f);
    EXPECT_FLOAT_EQ(s->speed, 120);
    EXPECT_FLOAT_EQ(s->speedVariance, 30);
    EXPECT_FLOAT_EQ(s->angle, 45);
    EXPECT_FLOAT_EQ(s->angleVariance, 180);
    // Two keys fill one vector. The numbers differ, so swapped axes would show.
    EXPECT_EQ(s->gravity, (Vec2{-5, -98.5f}));
    EXPECT_EQ(s->sourceVariance, (Vec2{12, 7}));
    expectColor(s->startColor, {1, 0.5f, 0.25f, 1}, "startColor");
    expectColor(s->startColorVariance, {0.1f, 0.2f, 0.3f, 0.4f}, "startColorVariance");
    expectColor(s->endColor, {0, 0, 1, 0}, "endColor");
    expectColor(s->endColorVariance, {0.05f, 0, 0, 0.5f}, "endColorVariance");
    EXPECT_FLOAT_EQ(s->startSize, 16);
    EXPECT_FLOAT_EQ(s->startSizeVariance, 4);
    EXPECT_FLOAT_EQ(s->endSize, 2);
    EXPECT_FLOAT_EQ(s->endSizeVariance, 1);
    EXPECT_EQ(s->texture, "star particle.png");
}

TEST(ParticleSettingsParse, MissingKeysKeepDefaults) {
    // An empty dict is a valid file that sets nothing. It differs from a plist without a dict,
    // which is refused further down.
    const auto empty = parseParticleSettings("<plist><dict/></plist>");
    ASSERT_TRUE(empty.has_value());
    expectSameSettings(*empty, ParticleSettings{});

    const auto some = parseParticleSettings(plist("<key>life</key><real>3</real>"));
    ASSERT_TRUE(some.has_value());
    ParticleSettings expected;
    // One key changes one field; the comparison shows that the others are left at their defaults.
    expected.life = 3;
    expectSameSettings(*some, expected);
}

TEST(ParticleSettingsParse, IntegerAndRealAreBothNumbers) {
    const auto s = parseParticleSettings(plist(R"(
        <key>maxParticles</key><real>300</real>
        <key>life</key><integer>4</integer>
        <key>gravityY</key><integer>-10</integer>
        <key>startColor</key><array><integer>1</integer><integer>0</integer><real>0.5</real><integer>1</integer></array>)"));
    ASSERT_TRUE(s.has_value());
    // The kind of number element does not matter: a count may be written as a real, and a life as
    // an integer.
    EXPECT_EQ(s->maxParticles, 300);
    EXPECT_FLOAT_EQ(s->life, 4);
    EXPECT_FLOAT_EQ(s->gravity.y, -10);
    expectColor(s->startColor, {1, 0, 0.5f, 1}, "startColor");
}

TEST(ParticleSettingsParse, ToleratesOddStructure) {
    // Unknown keys, values of the wrong kind, a key with no value, a repeated key, comments and an
    // orphan value: each is skipped without disturbing its neighbours.
    const auto s = parseParticleSettings(plist(R"(
        <key>textureImageData</key><string>H4sIAAAA</string>
        <key>blendFuncSource</key><integer>770</integer>
        <key>life</key><string>9</string>
        <key>texture</key><integer>5</integer>
        <key>speed</key>
        <key>angle</key><!-- straight left --><real>180</real>
        <real>77</real>
        <key>emissionRate</key><real>5</real>
        <key>emissionRate</key><real>6</real>
        <key>yCoordFlipped</key><true/>
        <key>startColor</key><array><real>0.5</real></array>
        <key>endColor</key><array><real>0.1</real><real>0.2</real><real>0.3</real><real>0.4</real><real>0.9</real></array>)"));
    ASSERT_TRUE(s.has_value());
    const ParticleSettings d;
    EXPECT_EQ(s->life, d.life);
    EXPECT_EQ(s->texture, d.texture);
    // The speed key is followed by another key instead of a value. The parser has to leave speed
    // alone and still take angle as a key of its own, or the pairs after it would shift by one.
    EXPECT_EQ(s->speed, d.speed);
    // The comment between key and value is passed over, and the stray 77 after the value does not
    // replace 180.
    EXPECT_FLOAT_EQ(s->angle, 180);
    // Of a repeated key the last value counts.
    EXPECT_FLOAT_EQ(s->emissionRate, 6);
    // A short array sets the channels it has; a long one ignores the extra.
    expectColor(s->startColor, {0.5f, d.startColor.g, d.startColor.b, d.startColor.a}, "startColor");
    expectColor(s->endColor, {0.1f, 0.2f, 0.3f, 0.4f}, "endColor");
}

TEST(ParticleSettingsParse, RejectsWhatIsNotAPropertyListDict) {
    const std::string valid = plist("<key>life</key><real>2</real>");
    // The entry that starts with bplist00 gives its length, 8 letters and 4 more bytes, because a
    // string made from the literal alone would end at the zero byte. Several other entries are cut
    // short or never closed: an unfinished document is refused as a whole, even when the pairs
    // before the break could be read.
    const std::string cases[] = {
        "",
        "   ",
        "not xml at all",
        "{\"life\": 2}",
        std::string("bplist00\0\x01\x02\xff", 12),
        "<plist>",
        "<plist><dict></plist>",
        "<plist><dict><key>life</key><real>2</real></dict>",  // never closed
        "<plist/>",
        "<plist><array/></plist>",
        "<dict><key>life</key><real>2</real></dict>",
        "<other><dict/></other>",
        valid.substr(0, valid.size() / 2),
        "<!-- only a comment -->",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseParticleSettings(text).has_value());
    }
}

TEST(ParticleSettingsParse, ReadsOnlyTheGivenBytes) {
    // The buffer is a view into a larger text: a valid document followed by bytes outside the view.
    const std::string text = plist("<key>life</key><real>2</real>") + "garbage that would break parsing <";
    // Ends just before the word garbage. The bytes after it do exist in memory, so a parser that
    // looks for a terminating zero instead of the view's length would run into them and fail.
    const std::string_view view(text.data(), text.find("garbage"));
    const auto s = parseParticleSettings(view);
    ASSERT_TRUE(s.has_value());
    EXPECT_FLOAT_EQ(s->life, 2);
    // The same document cut one byte short is not a document.
    EXPECT_FALSE(parseParticleSettings(view.substr(0, view.find("</plist>") + 7)).has_value());
}

struct ClampCase {
    const char* key;
    const char* value;  // the value element
    // A pointer to the member, so that one table can check different fields with the same loop.
    float ParticleSettings::*field;
    float expected;
};

// Two outcomes are told apart. A finite number outside its range moves to the nearest bound, while
// a text that is no number, is not finite or does not fit a float leaves the default.
TEST(ParticleSettingsParse, ClampsUnsafeNumbers) {
    const ParticleSettings d;
    const float limit = kParticleValueLimit;
    // A float ends near 3.4e38, so 1e30 and 3e38 are read and then clamped to the limit, but 1e39
    // is not read at all and speed keeps its default. The lower bound depends on the field: 0 for
    // lives, sizes and the rate, -1 for the duration, and the negative limit for the speed
    // variance. Spaces around a number and a leading plus are accepted here, although parseNumber
    // refuses both.
    const ClampCase cases[] = {
        {"life", "<real>-2</real>", &ParticleSettings::life, 0},
        {"lifeVariance", "<real>-1</real>", &ParticleSettings::lifeVariance, 0},
        {"startSize", "<real>-4</real>", &ParticleSettings::startSize, 0},
        {"startSizeVariance", "<real>-4</real>", &ParticleSettings::startSizeVariance, 0},
        {"endSize", "<integer>-1</integer>", &ParticleSettings::endSize, 0},
        {"endSizeVariance", "<real>-0.5</real>", &ParticleSettings::endSizeVariance, 0},
        {"duration", "<real>-7</real>", &ParticleSettings::duration, -1},
        {"emissionRate", "<real>-3</real>", &ParticleSettings::emissionRate, 0},
        {"speed", "<real>nan</real>", &ParticleSettings::speed, d.speed},
        {"angle", "<real>inf</real>", &ParticleSettings::angle, d.angle},
        {"life", "<real>-infinity</real>", &ParticleSettings::life, d.life},
        {"life", "<real>1e400</real>", &ParticleSettings::life, d.life},    // beyond a double
        {"speed", "<real>1e39</real>", &ParticleSettings::speed, d.speed},  // beyond a float
        {"speed", "<real>1e30</real>", &ParticleSettings::speed, limit},
        {"speedVariance", "<real>-1e30</real>", &ParticleSettings::speedVariance, -limit},
        {"angleVariance", "<real>3e38</real>", &ParticleSettings::angleVariance, limit},
        {"duration", "<real>1e20</real>", &ParticleSettings::duration, limit},
        {"startSize", "<real>1e9</real>", &ParticleSettings::startSize, limit},
        {"life", "<real>abc</real>", &ParticleSettings::life, d.life},
        {"life", "<real>2.5x</real>", &ParticleSettings::life, d.life},
        {"life", "<real></real>", &ParticleSettings::life, d.life},
        {"life", "<real>0x10</real>", &ParticleSettings::life, d.life},
        {"life", "<real> +2.5 </real>", &ParticleSettings::life, 2.5f},
        {"life", "<real>25e-1</real>", &ParticleSettings::life, 2.5f},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const auto s = parseParticleSettings(plist(std::string("<key>") + c.key + "</key>" + c.value));
        ASSERT_TRUE(s.has_value());
        // c.field is evaluated first and names the member, which is then read from the settings.
        EXPECT_EQ((*s).*c.field, c.expected);
    }
}

TEST(ParticleSettingsParse, ClampsCountsAndColours) {
    // A fraction is cut off, not rounded: 12.9 gives 12. The twenty-digit number is too large for
    // any built-in integer yet still ends at the limit, so the bound has to be applied before the
    // value becomes an int. Infinity is not treated as a very large count; it leaves the default.
    const struct {
        const char* value;
        int expected;
    } counts[] = {{"<integer>5000</integer>", kMaxParticlesLimit},
                  {"<integer>-3</integer>", 0},
                  {"<real>12.9</real>", 12},
                  {"<real>nan</real>", ParticleSettings{}.maxParticles},
                  {"<real>inf</real>", ParticleSettings{}.maxParticles},
                  {"<integer>99999999999999999999</integer>", kMaxParticlesLimit}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.value);
        const auto s = parseParticleSettings(plist(std::string("<key>maxParticles</key>") + c.value));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->maxParticles, c.expected);
    }

    // Channels are held to 0 to 1 one by one, so the 2 and the -1 become 1 and 0 while 0.5 stays.
    // The nan costs its own channel alone, which keeps its default. Variances follow the same
    // bounds, so -7 becomes 0 and not 7.
    const auto s = parseParticleSettings(plist(
        "<key>startColor</key><array><real>2</real><real>-1</real><real>0.5</real><real>nan</real></array>"
        "<key>endColorVariance</key><array><real>7</real><real>-7</real><real>0</real><real>1</real></"
        "array>"));
    ASSERT_TRUE(s.has_value());
    expectColor(s->startColor, {1, 0, 0.5f, ParticleSettings{}.startColor.a}, "startColor");
    expectColor(s->endColorVariance, {1, 0, 0, 1}, "endColorVariance");
}

// ---- simulation ---------------------------------------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;

// A high particle limit and a starting speed of 0, so that the rate and life a test sets decide
// how many particles there are. The remaining fields are defaults; a test sets the ones it depends
// on.
ParticleSettings quietSettings() {
    ParticleSettings s;
    s.maxParticles = 2000;
    s.life = 1;
    s.speed = 0;
    return s;
}

// Positions, speeds and ages are compared exactly: two simulations with the same seed do the same
// arithmetic in the same order, so not even the last bit may differ.
void expectSameParticle(const Particle& a, const Particle& b) {
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.velocity, b.velocity);
    EXPECT_EQ(a.age, b.age);
    EXPECT_EQ(a.life, b.life);
    expectColor(a.color, b.color, "color");
    expectColor(a.colorDelta, b.colorDelta, "colorDelta");
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.sizeDelta, b.sizeDelta);
}

TEST(ParticleSimulation, FiniteBurstEnds) {
    ParticleSettings s = quietSettings();
    s.duration = 0.5f;
    s.emissionRate = 100;
    s.life = 1;
    ParticleSimulation sim(s, 1);
    EXPECT_TRUE(sim.active());

    std::size_t peak = 0;
    float t = 0;
    // Runs one frame past the duration, so that the end of the burst lies within the loop however
    // t rounds.
    while (t < s.duration + kFrame) {
        sim.step(kFrame);
        t += kFrame;
        peak = std::max(peak, sim.particles().size());
    }
    // 100 a second for 0.5 s makes 50. Each lives 1 s, longer than the burst, so none has died
    // when the peak is reached. The tolerance of 1 allows for a birth that falls on a frame's
    // edge.
    EXPECT_NEAR(static_cast<double>(peak), 50.0, 1.0);
    // After the burst no particle is born: the count only falls from here on.
    while (t < s.duration + s.life - kFrame) {
        const std::size_t before = sim.particles().size();
        sim.step(kFrame);
        t += kFrame;
        EXPECT_LE(sim.particles().size(), before);
        // Active means more than still emitting: it stays true while particles from the burst are
        // alive.
        EXPECT_TRUE(sim.active());
    }
    // The loop above stopped a frame before 1.5 s, when the last particles reach their full life.
    // Three more frames carry the time past it.
    for (int i = 0; i < 3; ++i) {
        sim.step(kFrame);
    }
    EXPECT_TRUE(sim.particles().empty());
    EXPECT_FALSE(sim.active());
    // A finished simulation can still be stepped, and that does not start it again.
    sim.step(kFrame);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSimulation, ZeroDurationEmitsNothing) {
    ParticleSettings s = quietSettings();
    s.duration = 0;
    s.emissionRate = 100;
    ParticleSimulation sim(s, 1);
    // A duration of 0 is a burst that is over before it starts, not an endless one, so the
    // simulation is inactive before the first step.
    EXPECT_FALSE(sim.active());
    sim.step(kFrame);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSimulation, EndlessEmitterStaysActive) {
    ParticleSettings s = quietSettings();
    s.maxParticles = 5;
    ParticleSimulation sim(s, 1);
    // Ten seconds, or ten lives, with room for only 5 particles. Dead ones have to be replaced
    // over and over for the list not to be empty at the end.
    for (int i = 0; i < 600; ++i) {
        sim.step(kFrame);
    }
    EXPECT_TRUE(sim.active());
    EXPECT_FALSE(sim.particles().empty());
}

TEST(ParticleSimulation, CountNeverExceedsMax) {
    ParticleSettings s = quietSettings();
    s.maxParticles = 50;
    s.emissionRate = 10000;
    s.life = 3;
    s.lifeVariance = 2;
    ParticleSimulation sim(s, 9);
    // Short and very long steps are mixed. The 10 s step is longer than the longest life of 5 s,
    // and 1e30 s at 10000 a second asks for 1e34 births, so the number of births has to be bounded
    // before it is used as a count.
    const float steps[] = {kFrame, 0.001f, 0.5f, 10.0f, kFrame, 1e30f};
    for (int round = 0; round < 20; ++round) {
        for (float dt : steps) {
            sim.step(dt);
            ASSERT_LE(sim.particles().size(), 50u);
        }
    }
    sim.step(kFrame);
    // One frame at 10000 a second offers about 166 births, more than the 50 places, so the list is
    // full whatever the step before it left.
    EXPECT_EQ(sim.particles().size(), 50u);
}

TEST(ParticleSimulation, StepsWithoutAllocating) {
    ParticleSettings s = quietSettings();
    s.maxParticles = 300;
    s.emissionRate = 1000;
    s.life = 0.5f;
    s.lifeVariance = 0.4f;
    ParticleSimulation sim(s, 3);
    // Taken before the first step: the room for all 300 particles is set aside when the simulation
    // is made. An unchanged address and capacity then show that the list never had to grow.
    const Particle* const storage = sim.particles().data();
    const std::size_t capacity = sim.particles().capacity();
    EXPECT_GE(capacity, 300u);
    // Five seconds at lives of 0.1 to 0.9 s. Births outrun the limit, so places are freed and
    // filled again many times while the storage is watched.
    for (int i = 0; i < 300; ++i) {
        sim.step(kFrame);
        ASSERT_EQ(sim.particles().data(), storage);
        ASSERT_EQ(sim.particles().capacity(), capacity);
    }
}

TEST(ParticleSimulation, SameSeedSameParticles) {
    // Many settings get a variance, so that many random draws shape each particle. A draw made in
    // a different order would then show up in some field.
    ParticleSettings s;
    s.maxParticles = 200;
    s.emissionRate = 90;
    s.lifeVariance = 0.5f;
    s.speedVariance = 20;
    s.angleVariance = 180;
    s.gravity = {3, -40};
    s.sourceVariance = {30, 10};
    s.startColorVariance = {0.2f, 0.2f, 0.2f, 0.1f};
    s.endColorVariance = {0.1f, 0.3f, 0.1f, 0.0f};
    s.startSizeVariance = 3;
    s.endSizeVariance = 2;
    ParticleSimulation a(s, 1234);
    ParticleSimulation b(s, 1234);
    // Differs from the others in its seed alone, which shows that the seed really reaches the
    // particles.
    ParticleSimulation other(s, 1235);
    for (int i = 0; i < 120; ++i) {
        a.step(kFrame);
        b.step(kFrame);
        other.step(kFrame);
    }
    ASSERT_EQ(a.particles().size(), b.particles().size());
    // Without this an empty list would pass the loop below with nothing compared.
    ASSERT_FALSE(a.particles().empty());
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        SCOPED_TRACE(i);
        expectSameParticle(a.particles()[i], b.particles()[i]);
    }
    ASSERT_FALSE(other.particles().empty());
    EXPECT_NE(a.particles()[0].position, other.particles()[0].position);
}

TEST(ParticleSimulation, RandomValuesComeFromTheRawGeneratorOutput) {
    // std::mt19937's sequence is fixed by the standard, and each value is taken from the top 24 bits
    // of one output: these numbers hold on every platform. Draws go life, then x, then y.
    ParticleSettings s = quietSettings();
    s.life = 1;
    s.lifeVariance = 0.5f;
    s.sourceVariance = {100, 100};
    s.emissionRate = 1;
    ParticleSimulation sim(s, 7);
    // One second at one a second gives a single birth, so the particle holds the first values
    // drawn from seed 7. One more draw before these, or a changed order, would shift all three
    // numbers below.
    sim.step(1.0f);
    ASSERT_EQ(sim.particles().size(), 1u);
    const Particle& p = sim.particles()[0];
    // A draw lies between -1 and 1 and is multiplied by the variance, then added to the base
    // value. Here the life becomes about 0.576, and the position about (-54.5, 56).
    EXPECT_FLOAT_EQ(p.life, 1.0f + 0.5f * -0.847383499f);
    EXPECT_FLOAT_EQ(p.position.x, 100.0f * -0.545321941f);
    EXPECT_FLOAT_EQ(p.position.y, 100.0f * 0.55983758f);
}

TEST(ParticleSimulation, EmitsAtTheGivenRate) {
    const struct {
        float rate;
        int maxParticles;
        float life;
        float seconds;
        double expected;
    } cases[] = {
        {30, 2000, 100, 4, 120},    // as set
        {0.5f, 100, 100, 4.1f, 2},  // fractions carry across frames
        {0, 60, 2, 1, 30},          // no rate: maxParticles / life
    };
    // Lives outlast each run, so the count at the end is the number of births: 30 x 4 = 120, and
    // 0.5 x 4.1 = 2.05. In the last case 60 particles over a life of 2 s give 30 a second. At 0.5
    // a second a frame is worth less than a hundredth of a particle, and rounding each frame down
    // would never make one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ParticleSettings s = quietSettings();
        s.emissionRate = c.rate;
        s.maxParticles = c.maxParticles;
        s.life = c.life;
        ParticleSimulation sim(s, 5);
        // The half frame taken off the end keeps small rounding errors in t from adding or
        // dropping the last step.
        for (float t = 0; t < c.seconds - kFrame / 2; t += kFrame) {
            sim.step(kFrame);
        }
        EXPECT_NEAR(static_cast<double>(sim.particles().size()), c.expected, 1.0);
    }
}

TEST(ParticleSimulation, MovesAndBlendsParticles) {
    ParticleSettings s = quietSettings();
    // With one place and a high rate there is exactly one particle to follow, and its place is
    // filled again in the step in which it dies.
    s.maxParticles = 1;
    s.emissionRate = 1000;
    s.life = 2;
    s.angle = 0;
    s.speed = 10;
    s.gravity = {0, -4};
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    s.startSize = 10;
    s.endSize = 30;
    ParticleSimulation sim(s, 1);
    sim.step(0.5f);  // born at the end of this step
    ASSERT_EQ(sim.particles().size(), 1u);
    // An angle of 0 points along x. Gravity has not acted yet, because the particle is not moved
    // in the step that bears it.
    EXPECT_NEAR(sim.particles()[0].velocity.x, 10, 1e-5);
    EXPECT_NEAR(sim.particles()[0].velocity.y, 0, 1e-5);

    sim.step(0.5f);
    sim.step(0.5f);
    const Particle& p = sim.particles()[0];
    EXPECT_FLOAT_EQ(p.age, 1.0f);
    // velocity += gravity * dt, then position += velocity * dt, twice.
    EXPECT_NEAR(p.velocity.y, -4, 1e-5);
    EXPECT_NEAR(p.position.x, 10, 1e-4);
    // The first step makes the velocity -2 and y -1, the second -4 and -3. Moving before adding
    // gravity would end at -1 instead.
    EXPECT_NEAR(p.position.y, -1 - 2, 1e-4);
    // Age 1 of a life of 2 is halfway, so each channel is the mean of its start and end; the size
    // below is likewise (10 + 30) / 2.
    expectColor(p.color, {0.5f, 0, 0.5f, 0.5f}, "halfway");
    EXPECT_FLOAT_EQ(p.size, 20);

    sim.step(0.5f);
    sim.step(0.5f);  // age 2: gone, and at once replaced by a newborn
    ASSERT_EQ(sim.particles().size(), 1u);
    // Exactly 0: births come after ageing within a step, so a newborn has not aged yet.
    EXPECT_EQ(sim.particles()[0].age, 0);
}

TEST(ParticleSimulation, ListsOnlyLiveParticles) {
    // Found by the fuzzer: a life of 0 (here with a negative variance clamped away) used to list
    // particles that were dead on arrival, drawn for one frame.
    const auto fromFile = parseParticleSettings(
        "<plist><dict><key>maxParticles</key><real>1e0</real><key>life</key><real>0e-40</real>"
        "<key>lifeVariance</key><real>-5</real><key>emissionRate</key><real>1e38</real></dict></plist>");
    ASSERT_TRUE(fromFile.has_value());
    ParticleSettings varied = quietSettings();
    varied.life = 0.05f;
    // Lives spread evenly from -0.15 to 0.25, and 0.15 of that 0.4 lies at or below 0.
    varied.lifeVariance = 0.2f;  // about three in eight are born with no life
    varied.emissionRate = 600;
    for (const ParticleSettings& s : {*fromFile, varied}) {
        ParticleSimulation sim(s, 11);
        for (int i = 0; i < 60; ++i) {
            sim.step(kFrame);
            for (const Particle& p : sim.particles()) {
                // Strictly less, because a particle whose age equals its life is already dead.
                ASSERT_LT(p.age, p.life);
            }
        }
    }
}

TEST(ParticleSimulation, DegenerateSettingsAndStepsAreSafe) {
    ParticleSettings hand;  // made in code, not read from a file
    hand.maxParticles = 1'000'000;
    hand.life = std::numeric_limits<float>::quiet_NaN();
    hand.speed = std::numeric_limits<float>::infinity();
    // The constructor applies the parser's rules to settings made in code: the count is cut to the
    // limit, and values that are not finite go back to their defaults.
    ParticleSimulation big(hand, 1);
    EXPECT_EQ(big.settings().maxParticles, kMaxParticlesLimit);
    EXPECT_EQ(big.settings().life, ParticleSettings{}.life);
    EXPECT_EQ(big.settings().speed, ParticleSettings{}.speed);

    ParticleSettings s = quietSettings();
    s.emissionRate = 10;
    ParticleSimulation sim(s, 1);
    // None of these steps is a finite time above 0, so none may pass any time. At 10 births a
    // second, an infinite step taken at its word would fill the list.
    sim.step(std::numeric_limits<float>::quiet_NaN());
    sim.step(-1.0f);
    sim.step(std::numeric_limits<float>::infinity());
    sim.step(0.0f);
    EXPECT_TRUE(sim.particles().empty());

    // A life of 0 with no rate gives no rate to derive: nothing is born and nothing divides by 0.
    ParticleSettings zeroLife = quietSettings();
    zeroLife.life = 0;
    ParticleSimulation still(zeroLife, 1);
    still.step(kFrame);
    EXPECT_TRUE(still.particles().empty());

    // Born with a life of 0 (tiny lives, enormous per-second deltas): every value stays finite.
    ParticleSettings brief = quietSettings();
    // A change per second is the difference between end and start divided by the life, so so short
    // a life pushes it towards overflow. An infinite change times a step of 0 would be NaN.
    brief.life = 1e-30f;
    brief.emissionRate = 100;
    brief.startSize = 0;
    brief.endSize = kParticleValueLimit;
    ParticleSimulation flash(brief, 1);
    for (int i = 0; i < 10; ++i) {
        flash.step(kFrame);
        for (const Particle& p : flash.particles()) {
            ASSERT_TRUE(std::isfinite(p.sizeDelta) && std::isfinite(p.colorDelta.a));
        }
    }
    // Shows that the loop above had particles to look at. At 100 a second each frame bears at
    // least one.
    EXPECT_FALSE(flash.particles().empty());

    ParticleSettings none = quietSettings();
    none.maxParticles = 0;
    none.duration = 1;
    ParticleSimulation empty(none, 1);
    // 70 frames are about 1.17 s, past the duration of 1 s. With no room for a particle there is
    // none to wait for, so the simulation ends with its duration.
    for (int i = 0; i < 70; ++i) {
        empty.step(kFrame);
    }
    EXPECT_TRUE(empty.particles().empty());
    EXPECT_FALSE(empty.active());
}

}  // namespace
}  // namespace hh
