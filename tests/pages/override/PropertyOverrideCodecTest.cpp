// The text codec of override values and the engine member names behind editor field names.
#include <clocale>
#include <cmath>
#include <locale>

#include <gtest/gtest.h>

#include "content/RegisterTypes.h"
#include "pages/asset/PropertyOverride.h"
#include "pages/controller/PageSystemUtilitys.h"
#include "pages/override/VectorConvert.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/ui/text/TextAnchor.h"
#include "tests/support/CommaDecimalLocale.h"

namespace pagestest {
namespace {

using pages::PropertyOverride;
using T = pages::PropertyOverrideType;
using engine::Value;

class OverrideCodec : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { content::RegisterTypes(); }
  static std::optional<Value> Read(T type, const std::string& text) { return PropertyOverride::ConvertFromStringValue(type, text); }
};

TEST_F(OverrideCodec, TextsDecodeToTheirValues) {
  const std::int64_t middleCenter =
      *engine::TypeRegistry::Global().FindEnum("UI.TextAnchor")->ValueOf("MiddleCenter");
  struct Case {
    T type;
    const char* text;
    std::optional<Value> expected;
  };
  const Case cases[] = {
      {T::_color, "FF000080", Value(engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f))},
      {T::_color, "nope", Value(engine::Color(0.0f, 0.0f, 0.0f, 1.0f))},
      {T::_vector2, "(1.000, 2.000, 0.000)", Value(engine::Vec2(1.0f, 2.0f))},
      {T::_vector3, "( 1.5 ,2, -3 )", Value(engine::Vec3(1.5f, 2.0f, -3.0f))},
      {T::_vector3, "(1, 2)", std::nullopt},
      {T::_float, "0.5", Value(0.5f)},
      {T::_float, "0,5", std::nullopt},
      {T::_int, "-12", Value(-12)},
      {T::_int, "1.5", std::nullopt},
      {T::_bool, "true", Value(true)},
      {T::_bool, "FALSE", Value(false)},
      {T::_bool, "yes", std::nullopt},
      {T::_string, "any text", Value("any text")},
      {T::_enum, "UI.TextAnchor,MiddleCenter", Value::Enum("UI.TextAnchor", middleCenter)},
      {T::_enum, "UI.TextAnchor,middlecenter", std::nullopt},
      {T::_enum, "No.Such,Value", std::nullopt},
      {T::_enumFlag, "UI.TextAnchor,abc", Value::Enum("UI.TextAnchor", 0)},
      {T::_enumFlag, "UI.TextAnchor,3", Value::Enum("UI.TextAnchor", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const std::optional<Value> got = Read(c.type, c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    if (got->Is<engine::Color>()) {
      const engine::Color a = got->AsColor();
      const engine::Color b = c.expected->AsColor();
      EXPECT_NEAR(a.r, b.r, 1e-6);
      EXPECT_NEAR(a.g, b.g, 1e-6);
      EXPECT_NEAR(a.b, b.b, 1e-6);
      EXPECT_NEAR(a.a, b.a, 1e-6);
    } else {
      EXPECT_EQ(*got, *c.expected) << got->ToString();
    }
  }
}

TEST_F(OverrideCodec, ValuesAreWrittenAsThePageDataWritesThem) {
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(Value(engine::Vec2(1.0f, 2.0f))), "(1.000, 2.000, 0.000)");
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(Value(engine::Vec3(1.0f, -2.5f, 3.0f))), "(1.000, -2.500, 3.000)");
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(Value(true)), "True");
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(Value(false)), "False");
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(Value(engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f))), "FF000080");
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(Value(0.1f)), "0.1");
  const std::int64_t middleCenter = *engine::TypeRegistry::Global().FindEnum("UI.TextAnchor")->ValueOf("MiddleCenter");
  EXPECT_EQ(PropertyOverride::ConvertToStringValue(Value::Enum("UI.TextAnchor", middleCenter)), "UI.TextAnchor,MiddleCenter");
  // A float's text reads back to the same float.
  for (float f : {0.1f, 1.0f / 3.0f, -1234.5678f, 1e-7f}) {
    PropertyOverride o;
    o.SetValue(Value(f));
    EXPECT_EQ(o.s_Type, T::_float);
    EXPECT_EQ(o.GetValue()->AsFloat(), f);
  }
  PropertyOverride v;
  v.SetValue(Value(engine::Vec2(1.0f, 2.0f)));
  EXPECT_EQ(v.s_Type, T::_vector2);
  EXPECT_EQ(*v.GetValue(), Value(engine::Vec2(1.0f, 2.0f)));
}

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(OverrideCodec, NumbersIgnoreAGlobalCommaLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::optional<Value> half = Read(T::_float, "0.5");
  const std::string written = PropertyOverride::ConvertToStringValue(Value(0.25f));
  const std::string vector = PropertyOverride::ConvertToStringValue(Value(engine::Vec3(1.5f, 0.0f, 0.0f)));
  std::locale::global(previous);
  ASSERT_TRUE(half.has_value());
  EXPECT_EQ(half->AsFloat(), 0.5f);
  EXPECT_EQ(written, "0.25");
  EXPECT_EQ(vector, "(1.500, 0.000, 0.000)");
}

TEST_F(OverrideCodec, NumbersIgnoreACommaDecimalLocale) {
  const testsupport::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.Built()) << "localedef (package locales) could not build de_DE.UTF-8";
  ASSERT_NE(std::setlocale(LC_NUMERIC, testsupport::CommaDecimalLocale::kName), nullptr);
  const std::optional<Value> half = Read(T::_float, "0.5");
  const std::string written = PropertyOverride::ConvertToStringValue(Value(0.25f));
  std::setlocale(LC_NUMERIC, "C");
  ASSERT_TRUE(half.has_value());
  EXPECT_EQ(half->AsFloat(), 0.5f);
  EXPECT_EQ(written, "0.25");
}

TEST_F(OverrideCodec, EditorFieldNamesMapToEngineMembers) {
  const std::pair<const char*, const char*> cases[] = {
      {"m_Color", "color"}, {"m_Sprite", "sprite"}, {"m_IsActive", "active"}, {"m_Material", "material"},
      {"m_fontSize", "fontSize"}, {"m_OnClick", "onClick"}, {"m_Text", "text"}, {"overrideSprite", "sprite"},
  };
  for (const auto& [name, member] : cases) EXPECT_EQ(pages::PageSystemUtilitys::ParseEngineProperty(name), member) << name;
}

}  // namespace
}  // namespace pagestest
