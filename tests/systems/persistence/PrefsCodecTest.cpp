// Stored value forms: values to stored texts and back, the readers' tolerance, and locale independence.

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/loop/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "systems/enums/ColorType.h"
#include "systems/persistence/BoolFieldHandler.h"
#include "systems/persistence/DateTimeFieldHandler.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/ListOfIntsHandler.h"
#include "systems/persistence/ListOfStringsHandler.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/persistence/Vector2FieldHandler.h"
#include "systems/persistence/Vector3FieldHandler.h"
#include "tests/support/CommaDecimalLocale.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/systems/persistence/TestEntities.h"

namespace {

using systems::DateTime;
using systems::DateTimeKind;
using systems::PrefsMapper;

const std::string kKey = "__entity.AllKinds.__single.";

// Comparing bits is stricter than ==, which treats -0.0f and 0.0f as equal and would hide a lost
// sign.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class PrefsCodecTest : public testsupport::HeadlessEngineTest {
 protected:
  prefs::PrefsStore& Store() { return E().Prefs(); }
  std::string Stored(const std::string& member) { return Store().GetString(kKey + member, "<none>"); }
};

TEST_F(PrefsCodecTest, BoolsAreWrittenAsPrefixedText) {
  mappertest::AllKinds entity;
  entity.flag = true;
  PrefsMapper::Save(entity);
  EXPECT_EQ(Stored("flag"), "__bool.True");
  entity.flag = false;
  PrefsMapper::Save(entity);
  EXPECT_EQ(Stored("flag"), "__bool.False");
}

TEST_F(PrefsCodecTest, BoolsReadTextsAndFallBackToTheInt) {
  struct Case {
    const char* name;
    prefs::PrefsValue stored;
    bool read;
  };
  // Case and surrounding blanks do not matter, and the prefix may be missing. Text that is no bool
  // reads as false; it does not leave the member as it was.
  const Case cases[] = {{"lower-case false", std::string("__bool.false"), false},
                        {"blank upper-case true", std::string(" TRUE "), true},
                        {"int 1", std::int32_t{1}, true},
                        {"int 0", std::int32_t{0}, false},
                        {"unparsable text", std::string("__bool.yes"), false}};
  for (const Case& c : cases) {
    // The stored value is either a text or an int, and the store has a separate setter for each,
    // so the type held by the variant picks the call.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) Store().SetString(kKey + "flag", v);
          if constexpr (std::is_same_v<V, std::int32_t>) Store().SetInt(kKey + "flag", v);
        },
        c.stored);
    mappertest::AllKinds loaded;
    // The member starts as the opposite of the expected value, so a load that left it alone would
    // fail.
    loaded.flag = !c.read;
    PrefsMapper::Load(loaded);
    EXPECT_EQ(loaded.flag, c.read) << c.name;
  }
}

TEST_F(PrefsCodecTest, DatesUseTheBinaryForm) {
  const DateTime utc = DateTime::FromCivil(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
  EXPECT_EQ(utc.ticks, 638397614450000000);
  // The stored number packs the kind above the ticks. Utc sets bit 62: 638397614450000000 +
  // 4611686018427387904 = 5250083632877387904. An unspecified kind adds nothing, so its number is
  // the bare ticks.
  EXPECT_EQ(systems::DateTimeFieldHandler::Format(utc), "__dt.5250083632877387904");
  const DateTime unspecified = DateTime::FromCivil(2024, 1, 2, 3, 4, 5);
  EXPECT_EQ(systems::DateTimeFieldHandler::Format(unspecified), "__dt.638397614450000000");
  // A local date is written as UTC.
  EXPECT_EQ(systems::DateTimeFieldHandler::Format({utc.ticks, DateTimeKind::Local}), "__dt.5250083632877387904");

  struct Case {
    std::string text;
    DateTime read;
  };
  // 2 shifted by 62 sets the top bit, the mark of a local date, so the signed number is negative.
  // Reading it gives the same ticks with the kind Utc.
  const std::int64_t localBinary = static_cast<std::int64_t>(static_cast<std::uint64_t>(utc.ticks) | (2ull << 62));
  // The prefix is optional when reading, and an empty body is a default date, not an error.
  const Case cases[] = {{"__dt.5250083632877387904", utc},
                        {"__dt.638397614450000000", unspecified},
                        {"__dt.", DateTime{}},
                        {"", DateTime{}},
                        {"638397614450000000", unspecified},
                        {"__dt." + std::to_string(localBinary), {utc.ticks, DateTimeKind::Utc}}};
  for (const Case& c : cases) {
    // The output starts with a value no row expects, so a Parse that returned true without writing
    // would be caught.
    DateTime out{1, DateTimeKind::Local};
    std::string error;
    ASSERT_TRUE(systems::DateTimeFieldHandler::Parse(c.text, out, error)) << c.text << ": " << error;
    EXPECT_EQ(out, c.read) << c.text;
  }
}

// These checks stand outside the tests so that they can run under the default locale, a C++ locale
// with a decimal comma and a C locale with one. The expected texts must be the same in all three.
void ExpectVectorRows() {
  EXPECT_EQ(systems::Vector2FieldHandler::Format({0.5f, -1.25f}), "__v2.0.5;-1.25");
  EXPECT_EQ(systems::Vector3FieldHandler::Format({1.0f, 2.5f, -0.1f}), "__v3.1;2.5;-0.1");
  struct Case {
    const char* text;
    float x, y;
  };
  // Exponents, a leading plus and blanks around a number are accepted. In the last row five
  // characters are dropped, as many as "__v2." has, whatever they are.
  const Case cases[] = {{"__v2.0.5;-1.25", 0.5f, -1.25f},
                        {"__v2.1E-05;100000", 1e-5f, 100000.0f},
                        {"__v2. +1 ;\t2 ", 1.0f, 2.0f},
                        {"__v2.1;2;3", 1.0f, 2.0f},  // extra parts are ignored
                        {"xxxxx3;4", 3.0f, 4.0f}};   // the prefix is not checked
  for (const Case& c : cases) {
    engine::Vec2 v;
    std::string error;
    ASSERT_TRUE(systems::Vector2FieldHandler::Parse(c.text, v, error)) << c.text << ": " << error;
    EXPECT_EQ(Bits(v.x), Bits(c.x)) << c.text;
    EXPECT_EQ(Bits(v.y), Bits(c.y)) << c.text;
  }
  engine::Vec3 v3;
  std::string error;
  ASSERT_TRUE(systems::Vector3FieldHandler::Parse("__v3.1;2.5;-0.1", v3, error));
  EXPECT_EQ(Bits(v3.z), Bits(-0.1f));
  // Every float comes back with its bits.
  for (float f : {0.1f, -0.0f, 1e-45f, 3.4028235e38f, 123456.789f}) {
    engine::Vec2 back;
    // The values include the hard cases: negative zero, the smallest subnormal (1e-45f) and the
    // largest finite float (3.4028235e38f).
    ASSERT_TRUE(systems::Vector2FieldHandler::Parse(systems::Vector2FieldHandler::Format({f, f}), back, error));
    EXPECT_EQ(Bits(back.x), Bits(f));
  }
}

// Covers a plain float member as well as a vector, through a full save and load and not only
// through Format and Parse.
void ExpectFloatMemberRoundTrip() {
  for (float f : {0.1f, -0.0f, 1e-45f, 3.4028235e38f}) {
    mappertest::AllKinds entity;
    entity.real = f;
    entity.v2 = {f, -f};
    PrefsMapper::Save(entity);
    mappertest::AllKinds loaded;
    // 7 is none of the tested values, so a load that skipped the member would show.
    loaded.real = 7.0f;
    PrefsMapper::Load(loaded);
    EXPECT_EQ(Bits(loaded.real), Bits(f));
    EXPECT_EQ(Bits(loaded.v2.y), Bits(-f));
  }
}

TEST_F(PrefsCodecTest, VectorsUseTheShortestRoundTripForm) {
  ExpectVectorRows();
  ExpectFloatMemberRoundTrip();
}

// A decimal comma, as a German locale has.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 groups digits by threes. Formatting through a stream that used this
  // locale would turn 100000 into "100.000".
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(PrefsCodecTest, AGlobalCommaLocaleChangesNothing) {
  // The new locale takes over the facet and deletes it with its last copy, so there is no delete
  // here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  ExpectVectorRows();
  ExpectFloatMemberRoundTrip();
  // The global locale belongs to the whole process and would leak into later tests. This line is
  // reached even if a check fails, since an ASSERT in the helpers returns only from the helper.
  std::locale::global(previous);
}

TEST_F(PrefsCodecTest, ACommaCLocaleChangesNothing) {
  const testsupport::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.Built()) << "localedef (package locales) could not build de_DE.UTF-8";
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, testsupport::CommaDecimalLocale::kName), nullptr);
  EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
  ExpectVectorRows();
  ExpectFloatMemberRoundTrip();
  std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(PrefsCodecTest, ListsJoinTheirItems) {
  mappertest::AllKinds entity;
  entity.ints = {8, 0, 4};
  // The separator is not escaped inside an item, so these two texts join to "a;b;c" and come back
  // as three.
  entity.texts = {"a;b", "c"};
  PrefsMapper::Save(entity);
  EXPECT_EQ(Stored("ints"), "__li.8;0;4");
  EXPECT_EQ(Stored("texts"), "__ls.a;b;c");
  const auto loaded = PrefsMapper::Load<mappertest::AllKinds>();
  EXPECT_EQ(loaded.ints, (std::vector<std::int32_t>{8, 0, 4}));
  EXPECT_EQ(loaded.texts, (std::vector<std::string>{"a", "b", "c"}));
  entity.ints.clear();
  PrefsMapper::Save(entity);
  // Saving an empty list removes the key; it does not store a bare "__li.".
  EXPECT_FALSE(Store().HasKey(kKey + "ints"));

  // The list starts with an item to show that Parse replaces the contents and does not append.
  std::vector<std::int32_t> ints{5};
  std::string error;
  ASSERT_TRUE(systems::ListOfIntsHandler::Parse("__li.", ints, error));
  EXPECT_TRUE(ints.empty());
  // The lowest 32-bit value must pass without overflow, and a blank or a plus before a number is
  // allowed.
  ASSERT_TRUE(systems::ListOfIntsHandler::Parse("__li.-2147483648; +7", ints, error));
  EXPECT_EQ(ints, (std::vector<std::int32_t>{INT32_MIN, 7}));
}

TEST_F(PrefsCodecTest, EnumsAreWrittenByNameOrNumber) {
  using systems::ColorType;
  using Handler = systems::EnumFieldHandler<ColorType>;
  EXPECT_EQ(Handler::Format(ColorType::Blue), "Blue");
  // No colour has the number 7, so the number itself is written and can be read back unchanged.
  EXPECT_EQ(Handler::Format(static_cast<ColorType>(7)), "7");
  EXPECT_EQ(Handler::Format(ColorType::NoColor), "NoColor");
  struct Case {
    const char* text;
    ColorType read;
  };
  // Reading takes a name or a number, even where a name exists: "-1" gives NoColor, although
  // NoColor is written by name.
  const Case cases[] = {{"Blue", ColorType::Blue}, {"7", static_cast<ColorType>(7)}, {"NoColor", ColorType::NoColor},
                        {"-1", ColorType::NoColor}};
  for (const Case& c : cases) {
    ColorType out = ColorType::Pink;
    std::string error;
    ASSERT_TRUE(Handler::Parse(c.text, out, error)) << c.text;
    EXPECT_EQ(out, c.read) << c.text;
  }
}

TEST_F(PrefsCodecTest, AnUnreadableValueIsLoggedAndKeepsTheConstructorValue) {
  struct Case {
    const char* member;
    const char* text;
  };
  // Names must match in case, so "blue" fails. 2147483648 is one above the largest 32-bit int,
  // "1;;2" has an empty item, and "__li" lacks the dot that makes "__li." an empty list. In the
  // last date bit 62 marks Utc, and the remaining 4611686018427387903 ticks lie past the year
  // 9999.
  const Case cases[] = {{"color", "Teal"},          {"color", "blue"},  {"color", "99999999999"},
                        {"ints", "__li.1;x"},        {"ints", "__li.2147483648"}, {"ints", "__li.1;;2"},
                        {"ints", "__li"},            {"v2", "__v2"},     {"v2", "__v2.1"},
                        {"v3", "__v3.1;2"},          {"v2", "__v2.1;nope"}, {"when", "__dt.abc"},
                        {"when", "__dt.9223372036854775807"}};
  for (const Case& c : cases) {
    // The error count below is for one row, so messages from the row before must be gone.
    Capture().Clear();
    // Every member saved with values other than the constructor's.
    mappertest::AllKinds saved;
    saved.text = "saved";
    saved.number = 99;
    saved.color = systems::ColorType::Purple;
    saved.ints = {9};
    saved.v2 = {9.0f, 9.0f};
    saved.v3 = {9.0f, 9.0f, 9.0f};
    saved.when = DateTime{999, DateTimeKind::Utc};
    PrefsMapper::Save(saved);
    // Overwriting after the save leaves one bad member among good ones, which shows whether the
    // fault spreads.
    Store().SetString(kKey + c.member, c.text);

    // An untouched entity supplies the constructor's values, so the test need not repeat them.
    const mappertest::AllKinds fresh;
    const auto loaded = PrefsMapper::Load<mappertest::AllKinds>();
    EXPECT_EQ(ErrorCount(kKey + c.member), 1u) << c.member << " " << c.text;
    EXPECT_EQ(loaded.text, "saved") << c.text;
    EXPECT_EQ(loaded.number, 99) << c.text;
    const std::string m = c.member;
    // Here and below, the member with the bad text must hold the constructor's value and the
    // others their saved one. One unreadable value does not stop the rest from loading.
    EXPECT_EQ(loaded.color, m == "color" ? fresh.color : systems::ColorType::Purple) << c.text;
    EXPECT_EQ(loaded.ints, m == "ints" ? fresh.ints : std::vector<std::int32_t>{9}) << c.text;
    EXPECT_EQ(loaded.v2.x, m == "v2" ? fresh.v2.x : 9.0f) << c.text;
    EXPECT_EQ(loaded.v3.x, m == "v3" ? fresh.v3.x : 9.0f) << c.text;
    EXPECT_EQ(loaded.when, m == "when" ? fresh.when : (DateTime{999, DateTimeKind::Utc})) << c.text;
  }
  ExpectError("PrefsMapper: cannot read");
}

}  // namespace
